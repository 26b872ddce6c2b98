/*
 * Describes the wire structs at run time, so that code holding only a record's name can walk its
 * fields. Each PT_SCHEMA entry turns a list of members into a function that builds one schema on
 * its first call and hands out that same object afterwards. Builder derives offset, kind and count
 * from each member pointer and asks schemaOf for the schema of a nested record, so inner records
 * are finished before the outer one. RecordSchema::find is the way in from outside: it maps names
 * to these schemas through the list in net/MessageRecords.def.
 */
#include "RecordSchema.h"

#include <cstdint>
#include <map>
#include <type_traits>

#include "net/DataRecords.h"
#include "net/PacketRecords.h"
#include "net/RequestRecords.h"

namespace {

// Declared without a body on purpose: only the PT_SCHEMA specializations define it, so a record
// without one fails the build instead of giving an empty schema. Builder needs the declaration to
// reach nested records. Keep the PT_SCHEMA of a nested record above that of its holder, since a
// specialization has to be declared before its first use.
template <typename T>
const RecordSchema& schemaOf();

// Maps the element type of a field to its Kind while compiling. What is not listed counts as a
// record, so a member of a new scalar type, say uint16_t, would ask for schemaOf<uint16_t> and
// fail to build until it gets a Kind and a line here.
template <typename T>
constexpr RecordSchema::Kind kindOf() {
    if constexpr (std::is_same_v<T, uint8_t>) return RecordSchema::Kind::U8;
    if constexpr (std::is_same_v<T, int8_t>) return RecordSchema::Kind::I8;
    // char is a type of its own in C++, distinct from int8_t and uint8_t, so text is told from
    // small numbers by the declared type alone. Changing a text member to uint8_t would turn it
    // into an array of numbers in the JSON.
    if constexpr (std::is_same_v<T, char>) return RecordSchema::Kind::String;
    if constexpr (std::is_same_v<T, uint32_t>) return RecordSchema::Kind::U32;
    if constexpr (std::is_same_v<T, int32_t>) return RecordSchema::Kind::I32;
    if constexpr (std::is_same_v<T, float>) return RecordSchema::Kind::F32;
    if constexpr (std::is_same_v<T, double>) return RecordSchema::Kind::F64;
    return RecordSchema::Kind::Record;
}

/// Builds a schema from (name, member pointer) pairs; kinds, offsets and counts come from the types.
template <typename R>
class Builder {
public:
    explicit Builder(const char* name) {
        schema_.name = name;
        // The size of the whole struct, so it includes padding and can be more than the sum of the
        // listed fields.
        schema_.size = sizeof(R);
    }

    // Adds one field and returns the builder, so that the pairs written by PT_FIELD chain as
    // calls. Owner is deduced apart from R because a pointer to an inherited member names the base
    // class.
    template <typename M, typename Owner>
    Builder& operator()(const char* name, M Owner::*member) {
        // offsetof needs a member's name, and here there is only a pointer to it. The offset is
        // therefore measured on a real object, as the distance in bytes from its start to the
        // member; the values in it don't matter.
        static const R probe{};
        const size_t offset =
            reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe);
        using Entry = std::remove_all_extents_t<M>;
        // A char[32] member gives Entry char, kind String and count 32, its width; a uint32_t[5]
        // gives U32 and 5; a plain uint32_t gives U32 and 1.
        const size_t count = std::is_array_v<M> ? std::extent_v<M> : 1;
        const RecordSchema* record = nullptr;
        // The test is made while compiling, so schemaOf is not asked for scalars, which have no
        // schema. The stored pointer stays good because each schema is a static object of its
        // schemaOf function.
        if constexpr (kindOf<Entry>() == RecordSchema::Kind::Record) record = &schemaOf<Entry>();
        // Fields are appended in the order of the calls, so the promised wire order rests on the
        // order of the PT_FIELD entries; nothing sorts by offset.
        schema_.fields.push_back({name, offset, kindOf<Entry>(), count, record});
        return *this;
    }

    // Public because PT_SCHEMA copies the finished schema out of the temporary builder.
    RecordSchema schema_;
};

// Expands to a parenthesised pair, for example ("seat", &Record::seat), which is the argument list
// of one Builder call. Record is the alias that PT_SCHEMA sets up, and the member's own spelling
// becomes the JSON name, so renaming a struct member changes the JSON.
#define PT_FIELD(f) (#f, &Record::f)
// The function's static is initialised once, on the first call, and keeps its address until the
// program ends. That lets nested fields and the map in find hold plain pointers to it.
#define PT_SCHEMA(R, ...)                                                           \
    template <>                                                                     \
    const RecordSchema& schemaOf<R>() {                                             \
        using Record = R;                                                           \
        static const RecordSchema schema = Builder<Record>(#R) __VA_ARGS__.schema_; \
        return schema;                                                              \
    }

// The lists are kept by hand. A member that is renamed or removed stops the build here, but one
// that is added to a struct stays out of the schema until it gets its PT_FIELD, placed where it
// lies in the struct.
PT_SCHEMA(PCMD_PACKET_HEAD, PT_FIELD(reserved0) PT_FIELD(padCount) PT_FIELD(sequence) PT_FIELD(reserved8)
                                PT_FIELD(length) PT_FIELD(reserved16))

PT_SCHEMA(PCMD_HEADER, PT_FIELD(type) PT_FIELD(reserved))

PT_SCHEMA(PCMD_ENTER_REQ, PT_FIELD(userId) PT_FIELD(reserved) PT_FIELD(roomId))

PT_SCHEMA(PCMD_SEAT_REQ, PT_FIELD(userId) PT_FIELD(roomId) PT_FIELD(seat))

PT_SCHEMA(PCMD_SIT_REQ, PT_FIELD(userId) PT_FIELD(roomId) PT_FIELD(amount) PT_FIELD(seat))

PT_SCHEMA(PCMD_TABLE_REQ, PT_FIELD(userId) PT_FIELD(roomId))

PT_SCHEMA(PCMD_ACTION, PT_FIELD(userId) PT_FIELD(roomId) PT_FIELD(amount) PT_FIELD(seat))

PT_SCHEMA(PCMD_EMOTION_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(seat) PT_FIELD(emotionId))

PT_SCHEMA(PCMD_PROPERTY_REQ, PT_FIELD(roomId) PT_FIELD(fromUserId) PT_FIELD(toUserId) PT_FIELD(fromSeat)
                                 PT_FIELD(toSeat) PT_FIELD(itemId) PT_FIELD(reserved))

PT_SCHEMA(PCMD_DELAY_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(seat) PT_FIELD(reserved))

PT_SCHEMA(PCMD_RECORD_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(recordId) PT_FIELD(reserved))

PT_SCHEMA(PCMD_LIVE_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(seat))

PT_SCHEMA(PCMD_SHOW_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(seat) PT_FIELD(cardIndex) PT_FIELD(show))

PT_SCHEMA(PCMD_STATUS_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(status))

PT_SCHEMA(PCMD_BRING_IN_REQ, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(bringInTimesMin)
                                 PT_FIELD(bringInTimesMax) PT_FIELD(reserved))

PT_SCHEMA(PDATA_POT, PT_FIELD(total) PT_FIELD(carried) PT_FIELD(carriedByte))

PT_SCHEMA(PDATA_PLAYER,
          PT_FIELD(userId) PT_FIELD(headImageUrl) PT_FIELD(nickName) PT_FIELD(sex) PT_FIELD(extra)
              PT_FIELD(wealth) PT_FIELD(chips) PT_FIELD(seat) PT_FIELD(unread84) PT_FIELD(delayCount)
                  PT_FIELD(status) PT_FIELD(totalGames) PT_FIELD(totalHands) PT_FIELD(inPotRate)
                      PT_FIELD(winRate) PT_FIELD(minBuyIn) PT_FIELD(maxBuyIn))

PT_SCHEMA(PDATA_ROOM,
          PT_FIELD(roomId) PT_FIELD(feePercent) PT_FIELD(inviteCode) PT_FIELD(roomName) PT_FIELD(smallBlind)
              PT_FIELD(bigBlind) PT_FIELD(totalDuration) PT_FIELD(remainingTime) PT_FIELD(minBuyIn)
                  PT_FIELD(maxBuyIn) PT_FIELD(bringInTimesMin) PT_FIELD(bringInTimesMax) PT_FIELD(tableState)
                      PT_FIELD(gameState) PT_FIELD(bringInControl) PT_FIELD(playerCount) PT_FIELD(players)
                          PT_FIELD(owner))

PT_SCHEMA(PDATA_OPERATE,
          PT_FIELD(unread0) PT_FIELD(userId) PT_FIELD(roundBet) PT_FIELD(chips) PT_FIELD(operation))

PT_SCHEMA(PDATA_ACTION,
          PT_FIELD(unread0) PT_FIELD(nextUserId) PT_FIELD(thinkTime) PT_FIELD(noDelay)
              PT_FIELD(raisePresetMode) PT_FIELD(twiceBlindEnabled) PT_FIELD(trippleBlindEnabled)
                  PT_FIELD(fourBlindEnabled) PT_FIELD(halfPotEnabled) PT_FIELD(twoThirdPotEnabled)
                      PT_FIELD(onePotEnabled) PT_FIELD(canCheck) PT_FIELD(canCall) PT_FIELD(allIn)
                          PT_FIELD(callAmount) PT_FIELD(minRaise) PT_FIELD(maxRaise) PT_FIELD(lastOperate))

PT_SCHEMA(PDATA_HAND,
          PT_FIELD(pot) PT_FIELD(board) PT_FIELD(holeCards) PT_FIELD(dealerSeat) PT_FIELD(smallBlindSeat)
              PT_FIELD(bigBlindSeat) PT_FIELD(operateCount) PT_FIELD(operates) PT_FIELD(action))

PT_SCHEMA(PDATA_OCCUPY, PT_FIELD(userId) PT_FIELD(roomId) PT_FIELD(seat) PT_FIELD(wealth) PT_FIELD(minBuyIn)
                            PT_FIELD(maxBuyIn) PT_FIELD(buyInSeconds) PT_FIELD(headImageUrl)
                                PT_FIELD(nickName) PT_FIELD(result) PT_FIELD(unread89))

PT_SCHEMA(PDATA_LEAVE, PT_FIELD(userId) PT_FIELD(roomId) PT_FIELD(unread8))

PT_SCHEMA(PDATA_TABLE_START, PT_FIELD(unread0) PT_FIELD(unread4))

PT_SCHEMA(PDATA_DEAL, PT_FIELD(holeCards) PT_FIELD(unread2) PT_FIELD(dealerSeat) PT_FIELD(smallBlindSeat)
                          PT_FIELD(smallBlind) PT_FIELD(smallBlindChips) PT_FIELD(bigBlindSeat)
                              PT_FIELD(bigBlind) PT_FIELD(bigBlindChips) PT_FIELD(action))

PT_SCHEMA(PDATA_BOARD, PT_FIELD(cards) PT_FIELD(action))

PT_SCHEMA(PDATA_RESULT_ITEM, PT_FIELD(unread0) PT_FIELD(userId) PT_FIELD(unread8) PT_FIELD(chipsAfter)
                                 PT_FIELD(won) PT_FIELD(putIn) PT_FIELD(holeCards) PT_FIELD(unread26))

PT_SCHEMA(PDATA_GAMERESULT,
          PT_FIELD(unread0) PT_FIELD(itemCount) PT_FIELD(items) PT_FIELD(runOutCount) PT_FIELD(runOutCards))

PT_SCHEMA(PDATA_EMOTION, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(seat) PT_FIELD(emotionId))

PT_SCHEMA(PDATA_PROPERTY,
          PT_FIELD(roomId) PT_FIELD(fromUserId) PT_FIELD(toUserId) PT_FIELD(fromSeat) PT_FIELD(toSeat)
              PT_FIELD(itemId) PT_FIELD(unread20) PT_FIELD(fromWealth) PT_FIELD(result))

PT_SCHEMA(PDATA_DELAY, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(unread8) PT_FIELD(seconds) PT_FIELD(result))

PT_SCHEMA(PDATA_RECORD_ITEM,
          PT_FIELD(userId) PT_FIELD(unread4) PT_FIELD(result) PT_FIELD(headImageUrl) PT_FIELD(nickName)
              PT_FIELD(holeCards) PT_FIELD(bestCards) PT_FIELD(cardMarks) PT_FIELD(cardType))

PT_SCHEMA(PDATA_PRE_RECORD, PT_FIELD(unread0) PT_FIELD(recordId) PT_FIELD(collected) PT_FIELD(recordCount)
                                PT_FIELD(recordIndex) PT_FIELD(itemCount) PT_FIELD(items))

PT_SCHEMA(PDATA_COLLECT, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(recordId) PT_FIELD(result))

PT_SCHEMA(PDATA_LIVE_ITEM, PT_FIELD(unread0) PT_FIELD(userId) PT_FIELD(seat) PT_FIELD(nickName)
                               PT_FIELD(unread36) PT_FIELD(buyIn) PT_FIELD(result))

PT_SCHEMA(PDATA_WATCHER, PT_FIELD(unread0) PT_FIELD(userId) PT_FIELD(headImageUrl) PT_FIELD(nickName))

PT_SCHEMA(PDATA_LIVE_STATUS, PT_FIELD(rankCount) PT_FIELD(ranks) PT_FIELD(watcherCount) PT_FIELD(watchers))

PT_SCHEMA(PDATA_SHOW_CARDS,
          PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(seat) PT_FIELD(cardIndex) PT_FIELD(show))

PT_SCHEMA(PDATA_TABLE_END, PT_FIELD(roomId))

PT_SCHEMA(PDATA_GAME_STATUS, PT_FIELD(roomId) PT_FIELD(userId) PT_FIELD(gameState))

PT_SCHEMA(PDATA_BRING_IN, PT_FIELD(unread0) PT_FIELD(bringInTimesMin) PT_FIELD(bringInTimesMax)
                              PT_FIELD(minBuyIn) PT_FIELD(maxBuyIn))

}  // namespace

const RecordSchema* RecordSchema::find(const std::string& name) {
    // Built on the first call, which also builds the schema of each record in the list. The two
    // macros turn the entries of the .def into pairs such as {"PDATA_POT",
    // &schemaOf<PDATA_POT>()}; the member argument is dropped, as only the type matters here. A
    // record added to the .def needs a PT_SCHEMA above, or this doesn't build.
    static const std::map<std::string, const RecordSchema*> all = {
#define PT_RECORD(record, member) {#record, &schemaOf<record>()},
#define PT_NESTED(record) PT_RECORD(record, )
#include "net/MessageRecords.def"
    };
    // The match is exact and case-sensitive. The returned pointer is not the caller's to free.
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}
