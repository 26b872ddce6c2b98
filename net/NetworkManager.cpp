/*
 * Carries messages between the table's controller and the host's socket. A request is written as
 * plaintext, encoded by the codec and sent; an arriving packet is decoded, built into a message,
 * shown to the controller, checked against the last sequence number and dispatched by type through
 * a constant table. That number is kept from packet to packet, so packets have to be handed in one
 * at a time, in the order received.
 */
#include "net/NetworkManager.h"

#include <array>

#include "bridge/HostBridge.h"
#include "bridge/LogSink.h"
#include "controller/GameController.h"
#include "net/CPMessage.h"
#include "net/PacketCodec.h"

namespace {

using Handler = void (GameController::*)(CPMessage*);

// Handler of each message type at index type - 1; a type without one stays null. Each handler
// is placed by its own type, and an index outside the table does not compile.
constexpr std::array<Handler, PCMD_TYPE_MAX> kHandlers = [] {
    std::array<Handler, PCMD_TYPE_MAX> table = {};
#define PT_MESSAGE(type, name, handler, ...) table.at(name - 1) = &GameController::handler;
#define PT_UNHANDLED(...)
#include "net/MessageTypes.def"
    return table;
}();

}  // namespace

NetworkManager* NetworkManager::shareInstance() {
    static NetworkManager* instance = new NetworkManager();
    return instance;
}

NetworkManager::NetworkManager() : codec_(std::make_unique<PacketCodec>()) {}

// Defined here because unique_ptr needs the complete PacketCodec, which the header only declares.
NetworkManager::~NetworkManager() = default;

void NetworkManager::setController(GameController* controller) {
    controller_ = controller;
}

unsigned NetworkManager::getBodyLength(CPMessage* message) {
    if (message == nullptr) return 0;
    const unsigned body = message->bodyLength(CPMessage::Direction::ToServer);
    // An empty body gives 0, not the bare header size, which is how sendMessage knows there is
    // nothing to send.
    return body == 0 ? 0 : static_cast<unsigned>(sizeof(PCMD_HEADER)) + body;
}

void NetworkManager::convertFromMessage(CPMessage* message, char* out, unsigned plainLength) {
    if (message == nullptr || out == nullptr) return;
    message->writePlain(CPMessage::Direction::ToServer, reinterpret_cast<uint8_t*>(out), plainLength);
}

CPMessage* NetworkManager::convertToMessage(char* work, unsigned length) {
    auto* message = new CPMessage();
    message->readUnpacked(CPMessage::Direction::FromServer, reinterpret_cast<const uint8_t*>(work), length);
    return message;
}

void NetworkManager::sendMessage(CPMessage* message) {
    // Ownership is taken before the first return, so the message is deleted on each path.
    const std::unique_ptr<CPMessage> owned(message);
    const unsigned plainLength = getBodyLength(message);
    if (plainLength == 0) return;
    uint8_t plain[64];
    static_assert(sizeof(PCMD_HEADER) + sizeof(PCMD_ENTER_REQ) <= sizeof(plain), "largest request fits");
    convertFromMessage(message, reinterpret_cast<char*>(plain), plainLength);
    const std::span<const uint8_t> packet = codec_->encode(plain, plainLength);
    if (packet.empty()) return;
    HostBridge::socketSendMsg(packet.data(), packet.size());
}

void NetworkManager::onMessage(char* data, unsigned length) {
    if (data == nullptr || length == 0) return;  // nothing arrived
    const std::span<const uint8_t> unpacked = codec_->decode(reinterpret_cast<const uint8_t*>(data), length);
    if (unpacked.empty()) {
        // Missing cipher settings are logged once where they are read, not for every packet.
        if (codec_->dropReason() != PacketCodec::kNoCipherSettings)
            LogSink::debug("------------native packet dropped: %s--------", codec_->dropReason().c_str());
        return;
    }
    const std::unique_ptr<CPMessage> message(
        convertToMessage(reinterpret_cast<char*>(const_cast<uint8_t*>(unpacked.data())),
                         static_cast<unsigned>(unpacked.size())));
    // The controller sees each decoded message here, even one the sequence check below then drops.
    if (controller_ != nullptr) controller_->onServerMessage(*message);
    const uint32_t sequence = message->packetHead.sequence;
    // A room snapshot restarts the count, so it is always accepted.
    if (message->cmdHeader.type == PCMD_ENTER_ROOM) lastSequence_ = sequence;
    // With 7 as the last number, 6 is dropped, 7 and 8 are dispatched, and 9 leaves a gap.
    // Dropping lower numbers first keeps the unsigned subtraction from wrapping.
    if (sequence < lastSequence_) return;
    if (sequence - lastSequence_ >= 2) {
        // lastSequence_ stays as it is, so later packets also land here until a room snapshot
        // resets the count or the expected number arrives.
        if (controller_ != nullptr) controller_->updateGameScene();
        return;
    }
    lastSequence_ = sequence;
    onMessage(message.get());
}

void NetworkManager::onMessage(CPMessage* message) {
    if (message == nullptr || controller_ == nullptr) return;
    const uint32_t type = message->cmdHeader.type;
    // Type 1 uses slot 0; type 0 must be stopped here, as the index would wrap.
    if (type < 1 || type > PCMD_TYPE_MAX) return;
    const Handler handler = kHandlers[type - 1];
    if (handler != nullptr) (controller_->*handler)(message);
}

void NetworkManager::connect() {
    HostBridge::socketConnect();
}

void NetworkManager::disconnect() {
    // Cleared before the host is asked, so isConnected() does not depend on a report coming back.
    connected_ = false;
    HostBridge::socketDisconnect();
}

void NetworkManager::onConnect() {
    // Kept while no table listens (the sheets still loading): the table enters on it once built.
    connected_ = true;
    if (controller_ != nullptr) controller_->onConnect();
}

void NetworkManager::onDisconnect() {
    connected_ = false;
    if (controller_ != nullptr) controller_->onDisconnect();
}
