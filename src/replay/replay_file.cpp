/*
 * Packs a recorded run into bytes and back, puts those bytes on disk, and decides whether this
 * build may play a run. encode lays down the magic, format number, JSON header, packed inputs and
 * a check sum; decode walks the same order and throws ReplayError at the first thing that does not
 * fit. body and readBody mirror each other field by field, as do header and readHeader, so a
 * change on one side needs its match on the other. refusal compares the level hash stored in a run
 * with one taken anew from the assets.
 */
#include "replay/replay_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hw::replay {

namespace {

constexpr char Magic[4] = {'H', 'W', 'R', 'P'};

// Passing an earlier result as h continues the hash, so several pieces can be hashed as one
// stream, as levelDataHash does. The multiplication wraps at 64 bits, which is well defined for
// unsigned numbers.
std::uint64_t fnv(std::string_view bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(std::uint64_t v) {
    // Sixteen digits and the closing zero; the padding keeps the length the same for small values.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The bits of a number as another type of the same size (the browser build's library has no
// std::bit_cast).
template <class To, class From>
To bitsAs(From from) {
    // memcpy takes sizeof to bytes out of from, so a smaller source would be read past its end.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// ---- packing --------------------------------------------------------------------------------

struct Writer {
    std::string out;
    void byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
    // 0x02: its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 leaves 2. Values under 128
    // take one byte, which is why steps and frames are stored as differences.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    // Shifting puts the lowest byte first whatever the machine's own byte order, so files can move
    // between machines.
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f32(float f) { fixed(bitsAs<std::uint32_t>(f), 4); }
    void f64(double d) { fixed(bitsAs<std::uint64_t>(d), 8); }
    void text(const std::string& s) {
        varint(s.size());
        out += s;
    }
};

// Reads what Writer wrote from a view it does not own, so the bytes must outlive it. Running out
// of input ends in damaged(), never in a short value.
struct Reader {
    std::string_view in;
    std::size_t at = 0;
    [[noreturn]] static void damaged() { throw ReplayError("the file is damaged (it ends early or was changed)"); }
    std::uint8_t byte() {
        if (at >= in.size()) damaged();
        return static_cast<std::uint8_t>(in[at++]);
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes at most, at shifts 0 to 63. A tenth byte that still asks for more is damage,
        // which also keeps the shift below the width of the number.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = byte();
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        damaged();
    }
    std::uint32_t u32() {
        std::uint64_t v = varint();
        if (v > 0xffffffffull) damaged();
        return static_cast<std::uint32_t>(v);
    }
    // A count of items of at least `each` bytes that the rest of the file can hold.
    std::size_t count(std::size_t each) {
        std::uint64_t n = varint();
        // The count is checked before the caller resizes a vector with it, so a damaged number
        // cannot ask for a huge allocation. Dividing avoids the overflow that n * each could have:
        // with 20 bytes left and 9 for each item, at most 2 are accepted.
        if (n > (in.size() - at) / std::max<std::size_t>(each, 1)) damaged();
        return static_cast<std::size_t>(n);
    }
    std::uint64_t fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t(byte()) << (8 * i);
        return v;
    }
    float f32() { return bitsAs<float>(static_cast<std::uint32_t>(fixed(4))); }
    double f64() { return bitsAs<double>(fixed(8)); }
    std::string text() {
        // count(1) has proved that n bytes remain, so substr gives the full length and at stays
        // within the input.
        std::size_t n = count(1);
        std::string s(in.substr(at, n));
        at += n;
        return s;
    }
};

// Bits of an intent's mask. The first three say that a new value follows; HandBrake is itself the
// value and has no bytes after it.
enum : std::uint8_t { Throttle = 1, Brake = 2, Steer = 4, HandBrake = 8 };

std::string body(const Replay& r) {
    Writer w;
    w.varint(r.frameRuns.size());
    for (const auto& f : r.frameRuns) w.varint(f.frames), w.f64(f.dt);
    w.varint(r.intents.size());
    // Steps are stored as the distance from the record before: steps 10 and 14 become 10 and 4.
    // The subtraction is unsigned, so the records must be in ascending order.
    std::uint32_t lastStep = 0;
    // The first record is compared with a default DrivingIntent, and readBody starts from the same
    // one. Changing those defaults would change the meaning of files already written.
    DrivingIntent last;
    for (const auto& i : r.intents) {
        w.varint(i.step - lastStep);
        lastStep = i.step;
        // A pedal or steering value that equals the last one is left out, while the hand brake's
        // state is written in each record, changed or not.
        std::uint8_t mask = (i.intent.throttle != last.throttle ? Throttle : 0) |
                            (i.intent.brake != last.brake ? Brake : 0) | (i.intent.steer != last.steer ? Steer : 0) |
                            (i.intent.handBrake ? HandBrake : 0);
        w.byte(mask);
        if (mask & Throttle) w.f32(i.intent.throttle);
        if (mask & Brake) w.f32(i.intent.brake);
        if (mask & Steer) w.f32(i.intent.steer);
        last = i.intent;
    }
    w.varint(r.buttons.size());
    for (const auto& b : r.buttons) {
        w.text(b.path);
        w.varint(b.indices.size());
        for (auto i : b.indices) w.varint(i);
        w.varint(b.component);
    }
    w.varint(r.presses.size());
    std::uint32_t lastFrame = 0;
    for (const auto& p : r.presses) {
        w.varint(p.frame - lastFrame);
        lastFrame = p.frame;
        w.byte(static_cast<std::uint8_t>(p.phase));
        w.byte(static_cast<std::uint8_t>(p.event));
        w.varint(p.button);
    }
    w.varint(r.escapeFrames.size());
    // Escape frames start their own chain of differences from 0, apart from the presses.
    lastFrame = 0;
    for (auto f : r.escapeFrames) {
        w.varint(f - lastFrame);
        lastFrame = f;
    }
    w.varint(r.vehicles.size());
    for (const auto& v : r.vehicles) w.text(v);
    w.varint(r.track.size());
    auto vec = [&](glm::vec3 v) { w.f32(v.x), w.f32(v.y), w.f32(v.z); };
    auto quat = [&](glm::quat q) { w.f32(q.w), w.f32(q.x), w.f32(q.y), w.f32(q.z); };
    for (const auto& t : r.track) {
        w.f32(t.seconds);
        w.varint(t.vehicle);
        vec(t.position);
        quat(t.rotation);
        w.byte(t.trailer ? 1 : 0);
        // The trailer's fields exist only after a 1, so a point without one is shorter by at least
        // 29 bytes.
        if (t.trailer) w.varint(t.trailerVehicle), vec(t.trailerPosition), quat(t.trailerRotation);
    }
    return w.out;
}

void readBody(Reader& rd, Replay& r) {
    // The argument of count is the smallest size an item can have when packed, here one byte of
    // varint and eight of double. It must be kept in step with body: too large a figure would
    // reject good files.
    r.frameRuns.resize(rd.count(9));
    for (auto& f : r.frameRuns) {
        f.frames = rd.u32();
        f.dt = rd.f64();
        // A frame's length must be a finite number that is not negative; damaged() also catches
        // NaN and infinity here.
        if (!std::isfinite(f.dt) || f.dt < 0) Reader::damaged();
    }
    r.intents.resize(rd.count(2));
    std::uint32_t step = 0;
    DrivingIntent last;
    for (auto& i : r.intents) {
        std::uint32_t d = rd.u32();
        // Added in 64 bits so that a sum past the 32-bit range is noticed instead of wrapping
        // round to an early step.
        if (step + std::uint64_t(d) > 0xffffffffull) Reader::damaged();
        step += d;
        i.step = step;
        std::uint8_t mask = rd.byte();
        // A bit outside the four known ones is refused, since there would be no telling which
        // bytes belong to it.
        if (mask & ~(Throttle | Brake | Steer | HandBrake)) Reader::damaged();
        // Starting from the previous intent fills in the values whose bits are not set.
        i.intent = last;
        if (mask & Throttle) i.intent.throttle = rd.f32();
        if (mask & Brake) i.intent.brake = rd.f32();
        if (mask & Steer) i.intent.steer = rd.f32();
        i.intent.handBrake = (mask & HandBrake) != 0;
        last = i.intent;
    }
    // At least a path length, an index count and a component, one byte each.
    r.buttons.resize(rd.count(3));
    for (auto& b : r.buttons) {
        b.path = rd.text();
        b.indices.resize(rd.count(1));
        for (auto& i : b.indices) i = rd.u32();
        b.component = rd.u32();
    }
    r.presses.resize(rd.count(4));
    std::uint32_t frame = 0;
    for (auto& p : r.presses) {
        std::uint32_t d = rd.u32();
        if (frame + std::uint64_t(d) > 0xffffffffull) Reader::damaged();
        frame += d;
        p.frame = frame;
        std::uint8_t phase = rd.byte();
        if (phase > 1) Reader::damaged();
        p.phase = static_cast<Phase>(phase);
        std::uint8_t event = rd.byte();
        if (event > 2) Reader::damaged();
        p.event = static_cast<ButtonEvent>(event);
        p.button = rd.u32();
        // Presses come after the buttons in the file so that each index can be checked against the
        // finished list. The track relies on the vehicles in the same way.
        if (p.button >= r.buttons.size()) Reader::damaged();
    }
    r.escapeFrames.resize(rd.count(1));
    frame = 0;
    for (auto& f : r.escapeFrames) {
        std::uint32_t d = rd.u32();
        if (frame + std::uint64_t(d) > 0xffffffffull) Reader::damaged();
        frame += d;
        f = frame;
    }
    r.vehicles.resize(rd.count(1));
    for (auto& v : r.vehicles) v = rd.text();
    // 34 is the smallest point: 4 for the seconds, 1 for the vehicle, 12 for the position, 16 for
    // the rotation and 1 for the trailer flag.
    r.track.resize(rd.count(34));
    auto vec = [&] {
        // Read into locals first, because declarators run from left to right while the order of
        // function arguments is not fixed.
        float x = rd.f32(), y = rd.f32(), z = rd.f32();
        return glm::vec3(x, y, z);
    };
    auto quat = [&] {
        float w = rd.f32(), x = rd.f32(), y = rd.f32(), z = rd.f32();
        return glm::quat(w, x, y, z);
    };
    for (auto& t : r.track) {
        t.seconds = rd.f32();
        t.vehicle = rd.u32();
        if (t.vehicle >= r.vehicles.size()) Reader::damaged();
        t.position = vec();
        t.rotation = quat();
        std::uint8_t trailer = rd.byte();
        if (trailer > 1) Reader::damaged();
        t.trailer = trailer == 1;
        if (t.trailer) {
            t.trailerVehicle = rd.u32();
            if (t.trailerVehicle >= r.vehicles.size()) Reader::damaged();
            t.trailerPosition = vec();
            t.trailerRotation = quat();
        }
    }
}

// Floats are widened to double, which is exact, so narrowing them in readHeader gives the same
// float back.
nlohmann::json header(const Replay& r) {
    nlohmann::json saves = nlohmann::json::array();
    for (const auto& [key, value] : r.saves) {
        // Each save is a [key, type, value] triple. The type is named because JSON has one kind of
        // number, and an int and a float must come back as what they were.
        if (auto* i = std::get_if<int>(&value)) saves.push_back({key, "int", *i});
        if (auto* f = std::get_if<float>(&value)) saves.push_back({key, "float", double(*f)});
        if (auto* s = std::get_if<std::string>(&value)) saves.push_back({key, "string", *s});
    }
    nlohmann::json stages = nlohmann::json::array();
    for (float s : r.stageSeconds) stages.push_back(double(s));
    return {
        {"version", r.version},
        {"levelHash", r.levelHash},
        {"scene", r.scene},
        {"mode", r.mode},
        {"level", r.level},
        {"vehicle", r.vehicle},
        {"seed", r.seed},
        {"weather", r.weather},
        {"random", r.random},
        {"clock",
         {{"frame", r.clock.frame},
          {"gameTime", r.clock.gameTime},
          {"realTime", r.clock.realTime},
          {"physicsDebt", r.clock.physicsDebt},
          {"timeScale", double(r.clock.timeScale)}}},
        {"controlScheme", r.controlScheme},
        {"qualityLevel", r.qualityLevel},
        {"saves", saves},
        {"recorded", r.recorded},
        {"outcome", r.outcome},
        {"failReason", r.failReason},
        {"clockReading", double(r.clockReading)},
        {"secondsUsed", double(r.secondsUsed)},
        {"where", {double(r.where.x), double(r.where.y), double(r.where.z)}},
        {"frames", r.frames},
        {"steps", r.steps},
        {"stageSeconds", stages},
    };
}

// at() throws when a field is missing and get() when its type is wrong; decode turns both into the
// damaged message. Only "recorded" and "failReason" may be absent, and are then empty.
void readHeader(const nlohmann::json& h, Replay& r) {
    r.version = h.at("version").get<std::string>();
    r.levelHash = h.at("levelHash").get<std::string>();
    r.scene = h.at("scene").get<std::string>();
    r.mode = h.at("mode").get<std::string>();
    r.level = h.at("level").get<int>();
    r.vehicle = h.at("vehicle").get<int>();
    r.seed = h.at("seed").get<std::uint64_t>();
    // An out-of-range weather is pulled to the nearest known one instead of refusing the file.
    r.weather = std::clamp(h.at("weather").get<int>(), 0, 3);
    r.random = h.at("random").get<std::string>();
    const auto& c = h.at("clock");
    r.clock.frame = c.at("frame").get<std::uint64_t>();
    r.clock.gameTime = c.at("gameTime").get<double>();
    r.clock.realTime = c.at("realTime").get<double>();
    r.clock.physicsDebt = c.at("physicsDebt").get<double>();
    r.clock.timeScale = float(c.at("timeScale").get<double>());
    r.controlScheme = h.at("controlScheme").get<int>();
    r.qualityLevel = h.at("qualityLevel").get<int>();
    for (const auto& s : h.at("saves")) {
        const std::string key = s.at(0).get<std::string>(), type = s.at(1).get<std::string>();
        if (type == "int")
            r.saves.emplace_back(key, s.at(2).get<int>());
        else if (type == "float")
            r.saves.emplace_back(key, float(s.at(2).get<double>()));
        else if (type == "string")
            r.saves.emplace_back(key, s.at(2).get<std::string>());
        else
            throw ReplayError("the file is damaged (a saved value of unknown type)");
    }
    r.recorded = h.value("recorded", "");
    r.outcome = h.at("outcome").get<std::string>();
    r.failReason = h.value("failReason", "");
    r.clockReading = float(h.at("clockReading").get<double>());
    r.secondsUsed = float(h.at("secondsUsed").get<double>());
    const auto& w = h.at("where");
    r.where = {float(w.at(0).get<double>()), float(w.at(1).get<double>()), float(w.at(2).get<double>())};
    r.frames = h.at("frames").get<std::uint32_t>();
    r.steps = h.at("steps").get<std::uint32_t>();
    for (const auto& s : h.at("stageSeconds")) r.stageSeconds.push_back(float(s.get<double>()));
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives the same empty string as an empty file; callers that care
    // must check first.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Walks the runs, adding up their frames. With runs of 3 frames at 0.016 and 2 at 0.033, frame 4
// is beyond the first 3 but within the first 5, so it gets 0.033.
double Replay::frameDelta(std::uint32_t frame) const {
    if (frame == 0) return 0;
    std::uint64_t seen = 0;
    for (const auto& f : frameRuns) {
        seen += f.frames;
        if (frame <= seen) return f.dt;
    }
    return 0;
}

std::string encode(const Replay& r) {
    Writer w;
    w.out.append(Magic, 4);
    w.fixed(FormatVersion, 4);
    w.text(header(r).dump());
    w.out += body(r);
    // The sum is computed before fixed appends anything, so it covers all the bytes except its own
    // eight.
    w.fixed(fnv(w.out), 8);
    return w.out;
}

Replay decode(const std::string& bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), Magic, 4) != 0) throw ReplayError("it is not a replay file");
    Reader rd{bytes};
    rd.at = 4;
    auto format = static_cast<std::uint32_t>(rd.fixed(4));
    // Checked ahead of the check sum, so a file in another format gets a message that says so and
    // is not called damaged.
    if (format != FormatVersion)
        throw ReplayError("it was written in replay format " + std::to_string(format) + " and this game reads format " +
                          std::to_string(FormatVersion));
    // Four bytes of magic, four of format and eight of check sum; below that the subtractions that
    // follow would wrap.
    if (bytes.size() < 16) Reader::damaged();
    std::uint64_t sum = 0;
    for (int i = 0; i < 8; ++i)
        sum |= std::uint64_t(static_cast<unsigned char>(bytes[bytes.size() - 8 + i])) << (8 * i);
    if (sum != fnv(std::string_view(bytes).substr(0, bytes.size() - 8))) Reader::damaged();
    // The view now ends before the check sum, so no field can be read out of it.
    rd.in = std::string_view(bytes).substr(0, bytes.size() - 8);
    Replay r;
    try {
        readHeader(nlohmann::json::parse(rd.text()), r);
    } catch (const nlohmann::json::exception&) {
        Reader::damaged();
    }
    readBody(rd, r);
    // Bytes left over mean that the contents and the counts disagree.
    if (rd.at != rd.in.size()) Reader::damaged();
    return r;
}

void writeAtomically(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    // An error here is not reported on its own, since opening the temporary file then fails and
    // gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    auto fail = [&](const char* what) {
        // Kept before the removal, which may set errno itself.
        int err = errno;
        std::filesystem::remove(temp, ec);
        throw ReplayError(std::string("cannot ") + what + " " + file.string() + ": " + std::strerror(err));
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("write");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop goes on from done; an interrupted
        // call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            fail("write");
        }
        done += std::size_t(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        ::close(fd);
        fail("flush");
    }
    if (::close(fd) != 0) fail("write");
    if (std::rename(temp.c_str(), file.c_str()) != 0) fail("replace");
    // The rename itself reaches the disk with the folder.
    int dir = ::open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here is not reported.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

Replay readReplay(const std::filesystem::path& file) {
    std::error_code ec;
    // Tested here because readAll would return an empty string, and decode would then say that it
    // is not a replay file.
    if (!std::filesystem::is_regular_file(file, ec)) throw ReplayError("there is no such file");
    return decode(readAll(file));
}

std::string levelDataHash(const std::filesystem::path& assets, const std::string& scene, const std::string& mode,
                          int level) {
    namespace fs = std::filesystem;
    const fs::path scenes = assets / "scenes";
    std::vector<fs::path> files{scenes / (scene + ".json"), scenes / "TaxiGamePlay" / "world_first.json",
                                scenes / "TaxiGamePlay" / "world_second.json"};
    if (mode == "Forklift" || mode == "Excavator") {
        // Levels count from 0 and files from 1, so level 2 reads level03.json. The limit of 98
        // keeps the number at two digits.
        if (level < 0 || level > 98) return {};
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.json", level + 1);
        fs::path own = scenes / "TaxiGamePlay" / (mode == "Forklift" ? "first" : "second") / name;
        if (!fs::is_regular_file(own)) return {};
        files.push_back(own);
    } else {
        files.push_back(scenes / "TaxiRide" / "ride.json");
    }
    std::error_code ec;
    for (const char* folder : {"templates", "vehicles"}) {
        std::vector<fs::path> own;
        for (const auto& e : fs::directory_iterator(assets / folder, ec))
            if (e.is_regular_file()) own.push_back(e.path());
        // The order of a directory listing is unspecified; without sorting, the same data could
        // give different hashes.
        std::sort(own.begin(), own.end());
        files.insert(files.end(), own.begin(), own.end());
    }
    std::uint64_t h = fnv("haulworks level data");
    for (const auto& f : files) {
        // The path goes in relative to the assets folder, so the hash does not depend on where the
        // game is installed, but renaming a file changes it.
        h = fnv(f.lexically_relative(assets).generic_string(), h);
        h = fnv(readAll(f), h);
    }
    return hex(h);
}

std::string gameVersion() { return HAULWORKS_VERSION; }

std::string refusal(const Replay& r, const std::filesystem::path& assets) {
    if (r.version != gameVersion())
        return "it was recorded by haulworks " + r.version + " and this is haulworks " + gameVersion();
    // Checked before levelDataHash, which builds a file path from the scene's name.
    if (r.scene != "TaxiGamePlay" && r.scene != "TaxiRide") return "it names a scene that is not a level";
    // An empty hash is refused by itself, because levelDataHash also returns one for a missing
    // level and the two would compare equal.
    if (r.levelHash.empty() || r.levelHash != levelDataHash(assets, r.scene, r.mode, r.level))
        return "the level's data has changed since it was recorded";
    return {};
}

}  // namespace hw::replay
