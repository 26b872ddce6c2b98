// Cost of one packet through the network manager, beside the floor of bare OpenSSL 3DES-EDE-CBC
// and zlib (streams kept and reset) on the same bytes, once with the key schedules built ahead
// (keysPerPacket:0) and once with the TEA decipherment and the three checked schedules done for
// every packet, as the library must (keysPerPacket:1).
#define OPENSSL_SUPPRESS_DEPRECATED 1

#include <benchmark/benchmark.h>
#include <openssl/des.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "net/CPMessage.h"
#include "net/CipherSettings.h"
#include "net/NetworkManager.h"
#include "net/PacketCipher.h"
#include "net/PacketCodec.h"
#include "tests/support/RecordingEvents.h"

namespace {

constexpr unsigned kCheckPlain = 24;                            // command record and PCMD_ACTION
constexpr unsigned kLivePlain = 8 + sizeof(PDATA_LIVE_STATUS);  // command record and 9288-byte body

/// Handlers that do nothing, so that only the wire path is measured.
class EmptyController : public RecordingEvents<GameController> {
protected:
    bool heard(const std::string&, CPMessage*) override { return false; }
};

EmptyController emptyController;

const CipherSettings& settings() {
    static const CipherSettings* loaded = [] {
        setenv("POKERTABLE_CIPHER_SETTINGS", PT_SOURCE_DIR "/res/cipher.plist", 1);
        LogSink::setWriter([](const char*, const std::string&) {});
        NetworkManager::shareInstance()->setController(&emptyController);
        return CipherSettings::current();
    }();
    if (loaded == nullptr) std::abort();
    return *loaded;
}

/// A plausible plaintext: the command record, then a body with some players and mostly zeros.
std::vector<uint8_t> plaintext(uint32_t type, unsigned length) {
    std::vector<uint8_t> plain(length, 0);
    std::memcpy(plain.data(), &type, 4);
    for (unsigned i = 8; i < length && i < 8 + 600; ++i) plain[i] = static_cast<uint8_t>(i * 37 % 61);
    return plain;
}

std::vector<uint8_t> packetOf(const std::vector<uint8_t>& plain) {
    PacketCodec codec(&settings());
    const std::span<const uint8_t> packet = codec.encode(plain.data(), static_cast<unsigned>(plain.size()));
    return {packet.begin(), packet.end()};
}

void receive(benchmark::State& state, uint32_t type, unsigned length) {
    std::vector<uint8_t> packet = packetOf(plaintext(type, length));
    NetworkManager* manager = NetworkManager::shareInstance();
    for (auto _ : state) {
        manager->onMessage(reinterpret_cast<char*>(packet.data()), static_cast<unsigned>(packet.size()));
    }
}

void BM_ReceiveCheck(benchmark::State& state) {
    receive(state, PCMD_CHECK, kCheckPlain);
}
void BM_ReceiveLiveStatus(benchmark::State& state) {
    receive(state, PCMD_LIVE_STATUS, kLivePlain);
}

void BM_SendCheck(benchmark::State& state) {
    settings();
    NetworkManager* manager = NetworkManager::shareInstance();
    for (auto _ : state) {
        auto* message = new CPMessage();
        message->cmdHeader.type = PCMD_CHECK;
        message->actionReq.userId = 1001;
        message->actionReq.roomId = 4242;
        message->actionReq.seat = 3;
        manager->sendMessage(message);
    }
}

// The client never sends a live status; the server does, through the same codec.
void BM_SendLiveStatus(benchmark::State& state) {
    const std::vector<uint8_t> plain = plaintext(PCMD_LIVE_STATUS, kLivePlain);
    PacketCodec codec(&settings());
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.encode(plain.data(), static_cast<unsigned>(plain.size()), 5).data());
    }
}

/// Bare library calls with key schedules built once and zlib streams kept between packets.
class Floor {
public:
    /// keysPerPacket: decipher the keys and build the schedules for every packet, as the library must.
    explicit Floor(bool keysPerPacket = false) : keysPerPacket_(keysPerPacket) {
        schedule_keys(settings(), schedules_);
        deflateInit(&deflater_, 9);
        inflateInit(&inflater_);
        buffer_.resize(PacketCodec::kBufferSize);
        work_.resize(PacketCodec::kBufferSize);
    }
    ~Floor() {
        deflateEnd(&deflater_);
        inflateEnd(&inflater_);
    }

    unsigned send(const std::vector<uint8_t>& plain) {
        deflater_.next_in = const_cast<uint8_t*>(plain.data());
        deflater_.avail_in = static_cast<unsigned>(plain.size());
        deflater_.next_out = buffer_.data();
        deflater_.avail_out = static_cast<unsigned>(buffer_.size());
        deflate(&deflater_, Z_FINISH);
        const unsigned length = static_cast<unsigned>(deflater_.total_out);
        deflateReset(&deflater_);
        cipher(buffer_.data(), work_.data(), length, DES_ENCRYPT);
        return length;
    }

    unsigned receive(const std::vector<uint8_t>& packet) {
        const unsigned length = static_cast<unsigned>(packet.size()) - 32;
        cipher(packet.data() + 32, buffer_.data(), length, DES_DECRYPT);
        inflater_.next_in = buffer_.data();
        inflater_.avail_in = length - packet[3];
        inflater_.next_out = work_.data();
        inflater_.avail_out = static_cast<unsigned>(work_.size());
        inflate(&inflater_, Z_FINISH);
        const unsigned inflated = static_cast<unsigned>(inflater_.total_out);
        inflateReset(&inflater_);
        return inflated;
    }

private:
    void cipher(const uint8_t* in, uint8_t* out, unsigned length, int mode) {
        if (keysPerPacket_) schedule_keys(settings(), schedules_);
        DES_cblock iv;
        std::memcpy(iv, settings().iv, 8);
        DES_ede3_cbc_encrypt(in, out, length, &schedules_[0], &schedules_[1], &schedules_[2], &iv, mode);
    }

    bool keysPerPacket_;
    DES_key_schedule schedules_[3];
    z_stream deflater_{};
    z_stream inflater_{};
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> work_;
};

void floorSend(benchmark::State& state, uint32_t type, unsigned length) {
    const std::vector<uint8_t> plain = plaintext(type, length);
    Floor floor(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(floor.send(plain));
}

void floorReceive(benchmark::State& state, uint32_t type, unsigned length) {
    const std::vector<uint8_t> packet = packetOf(plaintext(type, length));
    Floor floor(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(floor.receive(packet));
}

void BM_FloorReceiveCheck(benchmark::State& state) {
    floorReceive(state, PCMD_CHECK, kCheckPlain);
}
void BM_FloorReceiveLiveStatus(benchmark::State& state) {
    floorReceive(state, PCMD_LIVE_STATUS, kLivePlain);
}
void BM_FloorSendCheck(benchmark::State& state) {
    floorSend(state, PCMD_CHECK, kCheckPlain);
}
void BM_FloorSendLiveStatus(benchmark::State& state) {
    floorSend(state, PCMD_LIVE_STATUS, kLivePlain);
}

}  // namespace

BENCHMARK(BM_ReceiveCheck);
BENCHMARK(BM_FloorReceiveCheck)->ArgName("keysPerPacket")->Arg(0)->Arg(1);
BENCHMARK(BM_ReceiveLiveStatus);
BENCHMARK(BM_FloorReceiveLiveStatus)->ArgName("keysPerPacket")->Arg(0)->Arg(1);
BENCHMARK(BM_SendCheck);
BENCHMARK(BM_FloorSendCheck)->ArgName("keysPerPacket")->Arg(0)->Arg(1);
BENCHMARK(BM_SendLiveStatus);
BENCHMARK(BM_FloorSendLiveStatus)->ArgName("keysPerPacket")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
