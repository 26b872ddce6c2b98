// libFuzzer target for the host's side of the packet path: a loopback peer sends the input and
// closes, and the stream must hand over exactly the whole packets the input spells out, in
// order, up to the first head announcing more than the stream accepts, then report the
// disconnect. One stream serves every input, reconnecting each time as the host does after a
// drop: a fresh stream per input would start a resolver thread each time.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/services/TcpPacketStream.h"

namespace {
using Kind = TcpPacketStream::Event::Kind;

int listener = -1;
uint16_t port = 0;

// The packets of `data` as the framing rule cuts them, found without the stream's code.
std::vector<std::vector<uint8_t>> expectedPackets(const uint8_t* data, size_t size) {
    std::vector<std::vector<uint8_t>> packets;
    size_t at = 0;
    while (size - at >= TcpPacketStream::kHeadSize) {
        uint32_t body = 0;
        for (int i = 3; i >= 0; --i) body = body << 8 | data[at + TcpPacketStream::kLengthOffset + i];
        if (body > TcpPacketStream::kMaxBody || size - at - TcpPacketStream::kHeadSize < body) break;
        const size_t whole = TcpPacketStream::kHeadSize + body;
        packets.emplace_back(data + at, data + at + whole);
        at += whole;
    }
    return packets;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    port = ntohs(address.sin_port);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TcpPacketStream stream("127.0.0.1", port);
    stream.connect();
    std::vector<TcpPacketStream::Event> events;
    while (events.empty()) {
        for (auto& e : stream.poll()) events.push_back(std::move(e));
    }
    if (events[0].kind != Kind::Connected) return 0;  // no port free to connect from
    // The connection is established, so it waits in the listener's queue.
    int peer = -1;
    while (peer < 0) peer = ::accept(listener, nullptr, nullptr);
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (errno == EAGAIN) {
            for (auto& e : stream.poll()) events.push_back(std::move(e));
        } else {
            break;  // the stream has closed on a head it refuses
        }
    }
    ::close(peer);
    while (events.back().kind != Kind::Disconnected) {
        for (auto& e : stream.poll()) events.push_back(std::move(e));
    }

    const std::vector<std::vector<uint8_t>> expected = expectedPackets(data, size);
    if (events.size() != expected.size() + 2) std::abort();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (events[i + 1].kind != Kind::Packet || events[i + 1].packet != expected[i]) std::abort();
    }
    return 0;
}
