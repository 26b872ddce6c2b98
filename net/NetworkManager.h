#pragma once

#include <cstdint>
#include <memory>

class CPMessage;
class GameController;
class PacketCodec;

/// The one object between the table controller and the host's socket: frames, compresses and
/// enciphers outgoing messages; checks, deciphers, inflates, sequences and dispatches incoming ones.
class NetworkManager {
public:
    /// The singleton, created on first use and never destroyed.
    static NetworkManager* shareInstance();

    /// Sets the controller that receives connection events and messages (not retained).
    void setController(GameController* controller);
    /// The controller that receives connection events and messages, or null.
    GameController* getController() const { return controller_; }
    /// Sequence number of the last packet accepted.
    uint32_t getLastSequence() const { return lastSequence_; }

    /// Frames, compresses, enciphers and sends one message, then deletes it.
    void sendMessage(CPMessage* message);
    /// Takes one complete packet from the host; a bad packet is dropped with a log line saying why.
    void onMessage(char* data, unsigned length);
    /// Hands a message to the controller's handler for its type; null or unknown types are ignored.
    void onMessage(CPMessage* message);

    /// Writes the command record and request body of a message as plaintext into out, which holds
    /// plainLength bytes; nothing is written when the plaintext does not fit.
    void convertFromMessage(CPMessage* message, char* out, unsigned plainLength);
    /// Builds a new message (the caller deletes it) from the length valid bytes of an unpacked
    /// packet in work: the 32-byte head, then the plaintext. Records read as zero past length.
    CPMessage* convertToMessage(char* work, unsigned length);
    /// Plaintext length of a request of the message's type (command record included); 0 when none.
    unsigned getBodyLength(CPMessage* message);

    /// Asks the host to open the connection.
    void connect();
    /// Asks the host to close the connection; from now on it counts as closed.
    void disconnect();
    /// True from the host's report that the connection opened until it reports it closed or the
    /// library asks to close it, with or without a controller to hear the report.
    bool isConnected() const { return connected_; }
    /// The host reports the connection open; forwarded to the controller.
    void onConnect();
    /// The host reports the connection closed; forwarded to the controller.
    void onDisconnect();

private:
    NetworkManager();
    ~NetworkManager();

    GameController* controller_ = nullptr;
    uint32_t lastSequence_ = 0;
    bool connected_ = false;
    std::unique_ptr<PacketCodec> codec_;
};
