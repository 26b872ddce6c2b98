#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/HostInterface.h"
#include "net/PacketCodec.h"
#include "tests/support/SentRequest.h"

/// A host whose socket behaves as a phone host's does: a connect request opens the connection
/// unless it is open or opening already, a disconnect request closes it at once, and each change
/// is reported to the library later, when the caller lets the host run (deliverReports()), or at
/// once inside the request when connectsAtOnce is set. It hands over one user and table and keeps
/// the type of every packet the library sends and the names of its other calls.
class SocketModelHost : public HostInterface {
public:
    enum class Link { CLOSED, OPENING, OPEN };

    Link link = Link::CLOSED;
    bool connectsAtOnce = false;
    std::vector<std::string> calls;   // socket, loading and quit calls, in order
    std::vector<uint32_t> sentTypes;  // the type of every packet sent, 0 for an unreadable one
    int loaded = 0;                   // tarvinResourceLoadSuccess calls
    int32_t language = 0;
    int32_t userId = 501;
    int64_t tableId = 88;
    std::function<void()> onQuitTable;  // what the host does when the library closes the table

    void socketConnect() override {
        calls.push_back("socketConnect");
        if (link != Link::CLOSED) return;
        link = Link::OPENING;
        reports_.push_back(Report::CONNECTED);
        if (connectsAtOnce) deliverReports();
    }
    void socketDisconnect() override {
        calls.push_back("socketDisconnect");
        const bool wasOpen = link == Link::OPEN;
        link = Link::CLOSED;
        if (wasOpen) reports_.push_back(Report::DISCONNECTED);
        if (connectsAtOnce) deliverReports();
    }
    void socketSendMsg(const uint8_t* data, size_t length) override {
        sentTypes.push_back(SentRequest::decode(codec_, data, length).type);
    }
    int32_t getLoginUserId() override { return userId; }
    std::string getLoginNickName() override { return "Ana"; }
    int64_t getTableId() override { return tableId; }
    int32_t getLangType() override { return language; }
    void quitTable() override {
        calls.push_back("quitTable");
        if (onQuitTable) onQuitTable();
    }
    void tarvinResourceLoadSuccess() override {
        calls.push_back("tarvinResourceLoadSuccess");
        ++loaded;
    }

    /// Tells the library every connection change not yet reported, in order; a connection that
    /// closed again before its report is reported neither opened nor closed.
    void deliverReports() {
        while (!reports_.empty()) {
            const Report report = reports_.front();
            reports_.pop_front();
            if (report == Report::CONNECTED) {
                if (link != Link::OPENING) continue;
                link = Link::OPEN;
                HostBridge::onSocketConnect();
            } else {
                HostBridge::onSocketDisconnect();
            }
        }
    }
    /// A report the library did not ask for: the host's connection opened or closed on its own.
    void reportOnItsOwn(bool connected) {
        reports_.clear();
        link = connected ? Link::OPEN : Link::CLOSED;
        if (connected) {
            HostBridge::onSocketConnect();
        } else {
            HostBridge::onSocketDisconnect();
        }
    }
    /// Forgets every call, packet and pending report; the connection stays as it is.
    void clearRecords() {
        calls.clear();
        sentTypes.clear();
        loaded = 0;
    }
    /// How many packets of `type` the library sent.
    size_t sent(uint32_t type) const {
        size_t count = 0;
        for (uint32_t t : sentTypes) count += t == type;
        return count;
    }
    /// Back to a closed connection with nothing pending or recorded.
    void reset() {
        reports_.clear();
        link = Link::CLOSED;
        connectsAtOnce = false;
        onQuitTable = nullptr;
        clearRecords();
    }

private:
    enum class Report { CONNECTED, DISCONNECTED };
    std::deque<Report> reports_;
    PacketCodec codec_;
};
