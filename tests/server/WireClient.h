/*
 * Speaks the server's packet format over a blocking loopback TCP socket, so a test can send
 * requests and inspect answers. Outgoing data is deflated, padded to 8-byte blocks, encrypted and
 * put behind a 32-byte clear header; `receive` undoes these steps in reverse order. Both
 * directions share `run`, which derives the key from the cipher settings on each call, so no
 * cipher state passes from one packet to the next. Check `connected` before any exchange, since a
 * failed connect is recorded there and not thrown.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <vector>

#include "net/CPMessage.h"
#include "net/CipherSettings.h"

// A test client that frames packets on its own (zlib, OpenSSL EVP 3DES-EDE-CBC, TEA for the
// key blocks), so the server is checked against an implementation it does not share.
class WireClient {
public:
    struct Reply {
        uint32_t sequence = 0;
        uint32_t type = 0;
        std::vector<uint8_t> plain;
        CPMessage message;  // the plaintext read as the client's records
    };

    // Keeps a reference to `cipher`, so the settings must outlive the client.
    WireClient(const CipherSettings& cipher, uint16_t port) : cipher_(cipher) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~WireClient() { ::close(fd_); }
    // A copy would share the descriptor and close it a second time.
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    bool connected() const { return connected_; }

    // MSG_NOSIGNAL turns a write to a connection the server has closed into an error instead of a
    // SIGPIPE that would end the test process.
    void sendRaw(const std::vector<uint8_t>& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // The packet of a plaintext: command record {type, 0} and body.
    std::vector<uint8_t> packet(uint32_t type, const void* body, size_t size) const {
        // The vector starts zeroed, which supplies the 0 in bytes 4 to 7 of the command record.
        std::vector<uint8_t> plain(8 + size);
        std::memcpy(plain.data(), &type, 4);
        if (size) std::memcpy(plain.data() + 8, body, size);
        return packetOfPlain(plain);
    }

    // With 21 compressed bytes, `padded` is 24, byte 3 of the header holds 3, bytes 12 to 15 hold
    // 24, and the packet is 56 bytes long. A compressed size already divisible by 8 gets no
    // padding.
    std::vector<uint8_t> packetOfPlain(const std::vector<uint8_t>& plain) const {
        uLongf c = compressBound(plain.size());
        std::vector<uint8_t> z(c);
        compress2(z.data(), &c, plain.data(), plain.size(), 9);
        // Cutting to the compressed size first makes the later resize to `padded` fill the tail
        // with zeros.
        z.resize(c);
        const size_t padded = (c + 7) / 8 * 8;
        std::vector<uint8_t> p(32 + padded);
        p[3] = static_cast<uint8_t>(padded - c);
        uint32_t length = static_cast<uint32_t>(padded);
        std::memcpy(p.data() + 12, &length, 4);
        z.resize(padded, 0);
        run(z.data(), p.data() + 32, padded, true);
        return p;
    }

    // Sends the object's raw bytes, so `Body` must be a plain, trivially copyable record laid out
    // as on the wire.
    template <typename Body>
    void send(uint32_t type, const Body& body) {
        sendRaw(packet(type, &body, sizeof body));
    }

    // Next packet, or nothing when none arrives in time or the server closed the connection.
    std::optional<Reply> receive(int timeoutMs = 3000) {
        uint8_t head[32];
        if (!readExactly(head, 32, timeoutMs)) return std::nullopt;
        Reply r;
        uint32_t length = 0;
        std::memcpy(&r.sequence, head + 4, 4);
        std::memcpy(&length, head + 12, 4);
        std::vector<uint8_t> cipherText(length), z(length);
        if (!readExactly(cipherText.data(), length, timeoutMs)) return std::nullopt;
        run(cipherText.data(), z.data(), length, false);
        // `n` goes in as the buffer's capacity and comes out as the inflated size. A plaintext
        // over 65536 bytes fails to inflate and yields nothing.
        uLongf n = 1 << 16;
        r.plain.resize(n);
        if (uncompress(r.plain.data(), &n, z.data(), length - head[3]) != Z_OK) return std::nullopt;
        r.plain.resize(n);
        std::memcpy(&r.type, r.plain.data(), 4);
        // The record reader is given the plaintext behind 32 zero bytes, the size of a packet
        // header.
        std::vector<uint8_t> unpacked(32 + n);
        std::memcpy(unpacked.data() + 32, r.plain.data(), n);
        r.message.readUnpacked(CPMessage::Direction::FromServer, unpacked.data(),
                               static_cast<unsigned>(unpacked.size()));
        return r;
    }

    // Skips packets until one of the type arrives.
    std::optional<Reply> receiveType(uint32_t type, int timeoutMs = 3000) {
        // Gives up after 100 packets of other types, which are discarded. The timeout applies to
        // each wait, so the whole call can take longer than `timeoutMs`.
        for (int i = 0; i < 100; ++i) {
            auto r = receive(timeoutMs);
            if (!r || r->type == type) return r;
        }
        return std::nullopt;
    }

    // True when the server has closed the connection (EOF or reset) within the time.
    bool closedByServer(int timeoutMs = 3000) {
        uint8_t b[4096];
        // Data still queued ahead of the close is read and thrown away, and each chunk restarts
        // the timeout.
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            ssize_t n = ::recv(fd_, b, sizeof b, 0);
            if (n <= 0) return true;
        }
    }

private:
    // TCP may deliver a packet in pieces, so this loops until `n` bytes are in; the timeout
    // restarts with each piece. On false, bytes already read are gone from the stream.
    bool readExactly(uint8_t* out, size_t n, int timeoutMs) {
        size_t got = 0;
        while (got < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            ssize_t r = ::recv(fd_, out + got, n - got, 0);
            if (r <= 0) return false;
            got += static_cast<size_t>(r);
        }
        return true;
    }

    // TEA decipherment of one stored key block: the published algorithm, 32 cycles.
    static void tea(uint32_t v[2], const uint32_t k[4]) {
        // `delta * 32` wraps to 0xC6EF3720, the sum that encipherment ends with; 32 subtractions
        // bring it back to 0.
        uint32_t v0 = v[0], v1 = v[1], delta = 0x9E3779B9u, sum = delta * 32;
        for (int i = 0; i < 32; ++i) {
            // `v1` is undone before `v0`, the reverse of the enciphering order; swapping the two
            // lines would give a wrong key.
            v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
            v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
            sum -= delta;
        }
        v[0] = v0;
        v[1] = v1;
    }

    // `n` must be a multiple of 8, and `out` must hold `n` bytes. Each call starts again from the
    // configured IV.
    void run(const uint8_t* in, uint8_t* out, size_t n, bool encrypt) const {
        uint8_t key[24];
        for (int i = 0; i < 3; ++i) {
            // `tea` works in place, so it gets a copy and the settings stay unchanged.
            uint32_t v[2] = {cipher_.keyBlocks[i][0], cipher_.keyBlocks[i][1]};
            tea(v, cipher_.teaKey);
            std::memcpy(key + 8 * i, v, 8);
        }
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_CipherInit_ex(ctx, EVP_des_ede3_cbc(), nullptr, key, cipher_.iv, encrypt ? 1 : 0);
        // With padding on, decryption would hold back the last block for a final call, which is
        // not made here.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int outLength = 0;
        EVP_CipherUpdate(ctx, out, &outLength, in, static_cast<int>(n));
        EVP_CIPHER_CTX_free(ctx);
    }

    const CipherSettings& cipher_;
    int fd_ = -1;
    bool connected_ = false;
};
