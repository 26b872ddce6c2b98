// Session record files: what the writer writes reads back the same, and a damaged or cut file
// ends with a message naming the byte and the fault, never with a read beyond the data.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "host/RecordReader.h"
#include "host/RecordWriter.h"

namespace fs = std::filesystem;
using Entry = SessionRecord::Entry;
using Kind = Entry::Kind;

namespace {

// The values are picked so that a field stored wrongly shows: the nickname holds a byte that is
// not valid UTF-8 and must come back raw, the table id does not fit 32 bits, and `club` and
// `voice` differ so that a swap is seen.
SessionRecord::Header sampleHeader() {
    SessionRecord::Header header;
    header.build = "0.1-test";
    header.width = 375;
    header.height = 667;
    header.userId = 10001;
    header.nickName = "Desk\xe4top";
    header.tableId = 1LL << 40;
    header.club = true;
    header.voice = false;
    header.language = 1;
    header.feeLevels = {{0, 1000, 0.05f}, {1000, -1, 0.02f}};
    return header;
}

// One entry of each kind.
std::vector<Entry> sampleEntries() {
    // Each entry sets only some fields and leaves the rest at their defaults, which
    // ReadsBackWhatWasWritten compares too. The packet holds a 0 and a 255, and 1.0 / 60 has no
    // exact binary form, so the frame time comes back equal only if the double keeps its full
    // precision.
    std::vector<Entry> entries(11);
    entries[0].kind = Kind::CONNECTED;
    entries[1].kind = Kind::PACKET;
    entries[1].bytes = {1, 2, 3, 0, 255};
    entries[2].kind = Kind::SENT;
    entries[2].length = 56;
    entries[2].hash = 0x0123456789abcdefull;
    entries[3].kind = Kind::INPUT;
    entries[3].input.type = engine::InputEvent::Type::TOUCH_BEGAN;
    entries[3].input.touchId = 2;
    entries[3].input.location = engine::Vec2(375.5f, 277.25f);
    entries[4].kind = Kind::HISTORY_AUDIO;
    entries[4].flag = true;
    entries[5].kind = Kind::FRAME;
    entries[5].seconds = 1.0 / 60;
    entries[6].kind = Kind::VOICE_STARTED;
    entries[6].userId = 7;
    entries[6].text = "hello";
    entries[7].kind = Kind::VOICE_ENDED;
    entries[7].userId = 7;
    entries[8].kind = Kind::HEAD_IMAGE;
    entries[8].userId = -3;
    entries[8].text = "png";
    entries[8].bytes = {0x89, 'P', 'N', 'G'};
    entries[9].kind = Kind::FRIEND;
    entries[9].userId = 8;
    entries[9].flag = true;
    entries[10].kind = Kind::DISCONNECTED;
    return entries;
}

class RecordReaderTest : public testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("pt-record-" + std::to_string(getpid()) + ".rec");
    }
    void TearDown() override { fs::remove(path); }

    // The bytes the writer makes of the sample header and `entries`.
    std::string written(const std::vector<Entry>& entries) {
        RecordWriter writer;
        std::string error;
        // The writer refuses a path that exists, so a test can call this once; TearDown removes
        // the file for the next test.
        EXPECT_TRUE(writer.open(path.string(), sampleHeader(), error)) << error;
        for (const Entry& entry : entries) writer.write(entry);
        EXPECT_TRUE(writer.close(error)) << error;
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path path;
};

// Reads `bytes` to their end or first fault; the entries read and the message ("" when whole).
std::string readAll(const std::string& bytes, std::vector<Entry>* entries = nullptr) {
    std::istringstream in(bytes);
    RecordReader reader(in);
    SessionRecord::Header header;
    if (!reader.readHeader(header)) return reader.error();
    Entry entry;
    while (reader.next(entry))
        if (entries) entries->push_back(entry);
    // next() returns false both at a clean end and at a fault, so the message alone tells them
    // apart. Entries read before a fault stay in `entries`.
    return reader.error();
}

std::string le32(uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// One entry as raw bytes: its kind, its length word and `payload`.
std::string rawEntry(uint8_t kind, const std::string& payload) {
    // The length word is taken from the payload and agrees with it: rawEntry(1, le32(0)) is 1 + 4
    // + 4 = 9 bytes. Cases that need a false or cut length spell out their bytes instead.
    return std::string(1, static_cast<char>(kind)) + le32(static_cast<uint32_t>(payload.size())) + payload;
}

// The size follows the type, so a literal needs it spelled out: bytesOf<uint16_t>(5) gives two
// bytes where bytesOf(5) would give an int's four. Use it only for types that can be copied as
// plain memory.
template <typename T>
std::string bytesOf(T value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

TEST_F(RecordReaderTest, ReadsBackWhatWasWritten) {
    const std::vector<Entry> entries = sampleEntries();
    const std::string bytes = written(entries);

    std::istringstream in(bytes);
    RecordReader reader(in);
    SessionRecord::Header header;
    ASSERT_TRUE(reader.readHeader(header)) << reader.error();
    const SessionRecord::Header expected = sampleHeader();
    EXPECT_EQ(header.build, expected.build);
    EXPECT_EQ(header.width, 375u);
    EXPECT_EQ(header.height, 667u);
    EXPECT_EQ(header.userId, 10001);
    EXPECT_EQ(header.nickName, expected.nickName);
    EXPECT_EQ(header.tableId, expected.tableId);
    EXPECT_TRUE(header.club);
    EXPECT_FALSE(header.voice);
    EXPECT_EQ(header.language, 1);
    ASSERT_EQ(header.feeLevels.size(), 2u);
    EXPECT_EQ(header.feeLevels[1].rangeMax, -1);
    EXPECT_FLOAT_EQ(header.feeLevels[0].rate, 0.05f);

    std::vector<Entry> read;
    // One entry is reused for every call, so next() must clear what the last kind left: the SENT
    // entry follows a PACKET of five bytes and is still expected with empty `bytes`.
    Entry entry;
    while (reader.next(entry)) read.push_back(entry);
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(reader.offset(), bytes.size());
    // Stops here on a wrong count, since the loop indexes `read` by the size of `entries`.
    ASSERT_EQ(read.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(SessionRecord::kindName(static_cast<uint8_t>(entries[i].kind)));
        EXPECT_EQ(read[i].kind, entries[i].kind);
        EXPECT_EQ(read[i].bytes, entries[i].bytes);
        EXPECT_EQ(read[i].userId, entries[i].userId);
        EXPECT_EQ(read[i].flag, entries[i].flag);
        EXPECT_EQ(read[i].text, entries[i].text);
        EXPECT_EQ(read[i].seconds, entries[i].seconds);
        EXPECT_EQ(read[i].length, entries[i].length);
        EXPECT_EQ(read[i].hash, entries[i].hash);
        EXPECT_EQ(read[i].input.type, entries[i].input.type);
        EXPECT_EQ(read[i].input.touchId, entries[i].input.touchId);
        EXPECT_EQ(read[i].input.location, entries[i].input.location);
    }
}

// Cuts the file at every length below its full size. A cut where the header or an entry ends looks
// like a whole, shorter file and gives no message; other cuts must name their own length as the
// byte. Length 0 goes unchecked here, as the damage case Empty expects another message for it.
TEST_F(RecordReaderTest, EveryCutNamesItsByteOrEndsBetweenEntries) {
    const std::string bytes = written(sampleEntries());
    std::vector<size_t> boundaries;  // where whole entries end
    {
        std::istringstream in(bytes);
        RecordReader reader(in);
        SessionRecord::Header header;
        ASSERT_TRUE(reader.readHeader(header));
        boundaries.push_back(reader.offset());
        Entry entry;
        while (reader.next(entry)) boundaries.push_back(reader.offset());
    }
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::string message = readAll(bytes.substr(0, length));
        if (std::find(boundaries.begin(), boundaries.end(), length) != boundaries.end()) {
            EXPECT_EQ(message, "") << length;
        } else if (length > 0 && length < sizeof SessionRecord::kMagic) {
            EXPECT_EQ(message, "cut at byte " + std::to_string(length) + " in the header");
        } else if (length > 0) {
            // rfind from position 0 tests only the start, since the rest of the message depends on
            // where the cut fell.
            EXPECT_EQ(message.rfind("cut at byte " + std::to_string(length) + " in ", 0), 0u)
                << length << ": " << message;
        }
    }
}

struct DamageCase {
    const char* name;
    std::string bytes;  // the whole file, or the entries after the sample header when `afterHeader`
    bool afterHeader;
    std::string message;  // %H stands for the header's size, plus `past`
    // For a fault that lies behind the start of the entry: CutLength holds 2 bytes of an entry, so
    // its message names the header's size + 2.
    size_t past = 0;
};

class RecordDamage : public RecordReaderTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(RecordDamage, NamesTheFaultAndItsByte) {
    const DamageCase& c = GetParam();
    // Without entries the file is the bare header, so its size is also the offset at which
    // `c.bytes` begins.
    const std::string header = written({});
    const std::string bytes = c.afterHeader ? header + c.bytes : c.bytes;
    std::string expected = c.message;
    if (const size_t at = expected.find("%H"); at != std::string::npos)
        expected.replace(at, 2, std::to_string(header.size() + c.past));
    EXPECT_EQ(readAll(bytes), expected);
}

// NaN fails every ordering comparison, so a check such as `seconds < 0` alone would let it pass;
// hence a case of its own.
const std::string kNan = bytesOf(std::numeric_limits<double>::quiet_NaN());
// A touch at (1, 1): type, finger, x, y, key.
std::string touch(uint8_t type, uint8_t key) {
    // These are 1 + 4 + 4 + 4 + 1 = 14 bytes, the length an input entry needs, so the type or the
    // key is the only fault.
    return std::string(1, static_cast<char>(type)) + le32(0) + bytesOf(1.0f) + bytesOf(1.0f) +
           std::string(1, static_cast<char>(key));
}
// 8 + 2 + 2 + 4 + 4 = 20 bytes, ending after the height, which is why the CutHeader case is cut at
// byte 20.
std::string headerWith(uint16_t version, uint32_t width) {
    return std::string("PTRECORD") + bytesOf(version) + bytesOf<uint16_t>(0) + le32(width) + le32(667);
}

// In NoSurface "0x667" means width 0 by height 667; the zero bytes behind it keep the input from
// ending there, so the size is reported and not a cut. TextPastItsEntry has 4 + 2 + 3 = 9 bytes of
// payload while its text claims 200, so the reader must hold the text to the entry's length.
// LongConnected shows the other side: spare bytes are a fault too.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDamage,
    testing::Values(
        DamageCase{"Empty", "", false, "not a session record (it does not start with \"PTRECORD\")"},
        DamageCase{"OtherFile", "\x89PNG\r\n\x1a\n and more", false,
                   "not a session record (it does not start with \"PTRECORD\")"},
        DamageCase{"NewerVersion", headerWith(2, 375), false, "format version 2; this build reads version 1"},
        DamageCase{"CutHeader", headerWith(1, 375), false, "cut at byte 20 in the header"},
        DamageCase{"NoSurface", headerWith(1, 0) + std::string(30, '\0'), false,
                   "bad surface size 0x667 in the header"},
        DamageCase{"HugeSurface", headerWith(1, 16384) + std::string(30, '\0'), false,
                   "bad surface size 16384x667 in the header"},
        DamageCase{"UnknownKind", rawEntry(99, ""), true, "unknown entry kind 99 at byte %H"},
        DamageCase{"KindZero", rawEntry(0, ""), true, "unknown entry kind 0 at byte %H"},
        DamageCase{"HugeLength", std::string("\x04", 1) + le32(0xffffffff), true,
                   "packet entry at byte %H is 4294967295 bytes long, more than the 8388608 allowed"},
        DamageCase{"CutLength", std::string("\x04\x10", 2), true, "cut at byte %H in a packet entry", 2},
        DamageCase{"ShortFrame", rawEntry(1, le32(0)), true,
                   "bad frame entry at byte %H: 4 bytes long, less than its fields"},
        DamageCase{"LongConnected", rawEntry(2, "x"), true,
                   "bad connected entry at byte %H: 1 bytes long, more than its fields"},
        DamageCase{"NanFrame", rawEntry(1, kNan), true, "bad frame entry at byte %H: frame time nan s"},
        DamageCase{"DayLongFrame", rawEntry(1, bytesOf(86400.0)), true,
                   "bad frame entry at byte %H: frame time 86400.000000 s"},
        DamageCase{"BackwardsFrame", rawEntry(1, bytesOf(-0.5)), true,
                   "bad frame entry at byte %H: frame time -0.500000 s"},
        DamageCase{"QuitAsInput", rawEntry(5, touch(7, 0)), true, "bad input entry at byte %H: input type 7"},
        DamageCase{"UnknownKey", rawEntry(5, touch(5, 9)), true, "bad input entry at byte %H: key 9"},
        DamageCase{"FriendFlag", rawEntry(9, le32(1) + "\x02"), true,
                   "bad friend answer entry at byte %H: flag 2"},
        DamageCase{"PathAsExtension", rawEntry(8, le32(1) + bytesOf<uint16_t>(5) + "../.."), true,
                   "bad head image entry at byte %H: file extension \"../..\""},
        DamageCase{"TextPastItsEntry", rawEntry(6, le32(1) + bytesOf<uint16_t>(200) + "abc"), true,
                   "bad voice start entry at byte %H: 9 bytes long, less than its fields"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(RecordReaderTest, AnExistingFileIsNeverWrittenOver) {
    std::ofstream(path) << "keep";
    RecordWriter writer;
    std::string error;
    EXPECT_FALSE(writer.open(path.string(), sampleHeader(), error));
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
}

TEST_F(RecordReaderTest, ARecordThatRunsOutOfRoomSaysSoAtOnceAndEndsAtItsLastWholeFrame) {
    RecordWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path.string(), sampleHeader(), error)) << error;
    Entry packet;
    packet.kind = Entry::Kind::PACKET;
    // With 5 bytes of kind and length before each payload, a packet takes 35 bytes and a frame 13,
    // so one round of the loop adds 48.
    packet.bytes.assign(30, 7);
    Entry frame;
    frame.kind = Entry::Kind::FRAME;
    frame.seconds = 0.5;
    // The file may grow by 100 more bytes, as on a disk about to fill up.
    rlimit was = {};
    getrlimit(RLIMIT_FSIZE, &was);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG, the "File
    // too large" expected below.
    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // The limit is on the whole file's size, not its growth, so what is already written counts in.
    // Only the soft limit is lowered, which lets the old one be set again.
    small.rlim_cur = writer.size() + 100;
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    int frames = 0;
    // The bound of 10 ends the loop even if the writer never notices. The failing round is counted
    // too, as ++frames runs before ok() is asked.
    for (; frames < 10 && writer.ok(); ++frames) {
        writer.write(packet);
        writer.write(frame);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The limit and the signal setting hold for the whole process, so both are put back before a
    // failed check can end the test.
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, signal);

    EXPECT_EQ(frames, 3);  // two whole frames of 48 bytes fit, the third stopped the recording
    EXPECT_NE(said.find("recording into " + path.string() + " stopped: File too large"), std::string::npos)
        << said;
    writer.write(frame);
    EXPECT_FALSE(writer.close(error));
    EXPECT_EQ(error, "File too large");
    std::ifstream in(path, std::ios::binary);
    std::vector<Entry> read;
    EXPECT_EQ(readAll({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, &read), "");
    // The two whole rounds take 96 of the 100 bytes; nothing of the third may stay in the
    // remaining 4, or readAll would report a cut.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read.back().kind, Entry::Kind::FRAME);
}

}  // namespace
