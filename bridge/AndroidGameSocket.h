#pragma once

#include <cstddef>
#include <cstdint>

class NetworkManager;

/// The game server's socket as the host app provides it: the library asks the host to connect,
/// disconnect and send, and the host reports connection changes and whole packets back.
class AndroidGameSocket {
public:
    /// The singleton, created on first use and never destroyed.
    static AndroidGameSocket* shareInstance();

    /// Sets the manager that receives connection events and packets (not retained).
    void setDelegate(NetworkManager* delegate) { delegate_ = delegate; }

    /// Asks the host to open the connection.
    void connect();
    /// Asks the host to close the connection.
    void disconnect();
    /// Hands one whole packet to the host to write to the socket.
    void sendMSG(char* data, int length);

    /// The host reports that the connection is open.
    void onConnect();
    /// The host reports that the connection is closed.
    void onSocketDisconnect();
    /// The host delivers one complete packet; the bytes are copied before the manager sees them.
    /// Input longer than the manager can count (above 4 GiB) is dropped unread, with a log line.
    void onMessage(const uint8_t* data, size_t length);

private:
    NetworkManager* delegate_ = nullptr;
};
