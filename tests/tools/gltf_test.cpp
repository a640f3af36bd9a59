/*
 * Checks engine::write_glb and engine::read_glb through files on disk: meshes written and read
 * back, small files put together by hand, and a model laid out as another exporter would. Handmade
 * supplies a valid one-triangle file as JSON plus bytes; most refusal tests start from a fresh
 * valid mesh, file or model, make one change and look at the result and the error text. Bytes
 * travel through make_glb, write_file and read_glb, while json_chunk lets a test inspect what the
 * writer put into the JSON. Test files go under a folder named after the running test, so the
 * helpers that call temp_file work only inside a test body.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/gltf.hpp"
#include "tests/support/scratch_folder.hpp"

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

// A folder per test in the process's scratch folder, which goes when the process ends.
std::string temp_file(const std::string& name) {
    // A local static: the first call makes the folder and later calls share it. The test name
    // added below keeps tests apart that use the same file name, such as case.glb.
    static platform_test::ScratchFolder scratch;
    // current_test_info() is null when no test is running, so this must not be called from a
    // static initialiser or from main.
    std::filesystem::path dir = scratch / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A file that cannot be opened gives an empty vector, so callers that index into the result rely
// on having written the file first.
std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation lets one test write the same path again and again without bytes of a longer earlier
// file staying at the end.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Lowest byte first, as glb asks, whatever the byte order of the machine. 0x46546C67 goes out as
// 67 6C 54 46, which is "glTF".
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A glb file from a JSON text and binary bytes, each padded as the format asks.
std::vector<uint8_t> make_glb(std::string text, std::vector<uint8_t> bin) {
    while (text.size() % 4) text.push_back(' ');
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out;
    // The twelve-byte header: magic, version 2, and the length of the whole file. Tests that patch
    // the file count on these fields standing at bytes 0, 4 and 8.
    put_u32(out, 0x46546C67);
    put_u32(out, 2);
    // Sizes are taken after the padding above. With a 42-byte buffer the binary chunk counts 8 +
    // 44 bytes, its own header included.
    put_u32(out, uint32_t(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
    put_u32(out, uint32_t(text.size()));
    // The chunk type, whose bytes read "JSON"; it stands at offset 16, and the text starts at 20.
    put_u32(out, 0x4E4F534A);
    out.insert(out.end(), text.begin(), text.end());
    // Empty bytes leave the chunk out altogether instead of writing one of size zero, which is how
    // a test gets a file without binary data.
    if (!bin.empty()) {
        put_u32(out, uint32_t(bin.size()));
        // Reads "BIN" followed by a zero byte.
        put_u32(out, 0x004E4942);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

// Relies on the JSON chunk coming first: its size is at byte 12 and its text at byte 20. The size
// counts the padding spaces too, which the parser skips. The bytes are not checked here, so this
// is for files already known to be whole.
json json_chunk(const std::vector<uint8_t>& glb) {
    uint32_t size;
    // Copied rather than read through a cast pointer, which could break alignment and aliasing
    // rules. It takes the host to be little-endian, like the file.
    std::memcpy(&size, glb.data() + 12, 4);
    return json::parse(glb.begin() + 20, glb.begin() + 20 + size);
}

// A 1 by 2 rectangle at depth z, cut into two triangles along the diagonal from vertex 0 to vertex
// 2. Each optional array is filled, so a test can clear or spoil just the one it is about.
Mesh quad(const std::string& name, float z) {
    Mesh m;
    m.name = name;
    m.positions = {{0, 0, z}, {1, 0, z}, {1, 2, z}, {0, 2, z}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // 0.5 falls between two byte values (127.5 of 255), so a round trip shows the rounding; 1 and
    // 0 are the ends of the range.
    m.shade = {1.0f, 0.5f, 0.0f, 0.8f};
    m.indices = {0, 1, 2, 0, 2, 3};
    // Needed because the tests compare bounds_min and bounds_max with what the reader and the file
    // give.
    m.recompute_bounds();
    return m;
}

// One triangle: three float VEC3 positions and three u16 indices, the base of the hand-made files.
struct Handmade {
    // Both members are open for tests to change before file() is called. Nothing keeps them in
    // step: growing bin leaves byteLength as it was until the test sets it.
    json gltf;
    std::vector<uint8_t> bin;
    Handmade() {
        float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        uint16_t idx[3] = {0, 1, 2};
        // 36 bytes of positions followed by 6 of indices, 42 in all. The offsets in the views
        // below, and the byte positions that tests overwrite, follow from this layout.
        bin.resize(sizeof pos + sizeof idx);
        std::memcpy(bin.data(), pos, sizeof pos);
        std::memcpy(bin.data() + sizeof pos, idx, sizeof idx);
        // In these nested braces a list of pairs that each start with a string becomes an object
        // and other lists become arrays, hence the extra pair of braces around a single buffer or
        // mesh. byteLength stays 42 although make_glb pads the chunk to 44, so the reader has to
        // accept a chunk slightly longer than its buffer. Component type 5126 is float and 5123 is
        // unsigned short.
        gltf = {{"asset", {{"version", "2.0"}}},
                {"buffers", {{{"byteLength", bin.size()}}}},
                {"bufferViews",
                 {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                  {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
                {"accessors",
                 {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                  {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
                {"meshes", {{{"name", "tri"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}}};
    }
    // Builds the file from the members as they stand now, so a test may change them and call it
    // again.
    std::vector<uint8_t> file() const { return make_glb(gltf.dump(), bin); }
};

// Overwrites the same case.glb on each call within a test. out is passed on uncleared, so a caller
// can see whether a refused file touched it.
bool read_bytes(const std::vector<uint8_t>& bytes, std::vector<Mesh>& out, std::string& error) {
    std::string path = temp_file("case.glb");
    write_file(path, bytes);
    return engine::read_glb(path, out, &error);
}

}  // namespace

TEST(GltfRoundTrip, MeshesComeBackExactly) {
    Mesh a = quad("first", 0.5f);
    Mesh b = quad("second", -1.25f);
    // The second mesh keeps only positions and indices, to show that missing arrays come back
    // empty rather than filled in, and that they do not take over the first mesh's data.
    b.uvs.clear();
    b.normals.clear();
    b.shade.clear();
    std::string path = temp_file("round_trip.glb");
    std::string error;
    ASSERT_TRUE(engine::write_glb(path, {a, b}, &error)) << error;

    std::vector<Mesh> back;
    ASSERT_TRUE(engine::read_glb(path, back, &error)) << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, "first");
    EXPECT_EQ(back[0].positions, a.positions);
    EXPECT_EQ(back[0].normals, a.normals);
    EXPECT_EQ(back[0].uvs, a.uvs);
    ASSERT_EQ(back[0].shade.size(), a.shade.size());
    // Rounding to the nearest byte is off by at most 0.5/255; the limit of 0.6/255 leaves a little
    // for float arithmetic. The shade 0.5 may come back as 127/255 or 128/255, both about 0.00196
    // away.
    for (size_t i = 0; i < a.shade.size(); ++i)
        EXPECT_NEAR(back[0].shade[i], a.shade[i], 0.6f / 255) << "stored as a byte";
    EXPECT_EQ(back[0].indices, a.indices);
    EXPECT_EQ(back[0].bounds_min, a.bounds_min);
    EXPECT_EQ(back[0].bounds_max, a.bounds_max);
    EXPECT_EQ(back[1].name, "second");
    EXPECT_EQ(back[1].positions, b.positions);
    EXPECT_TRUE(back[1].normals.empty());
    EXPECT_TRUE(back[1].uvs.empty());
    EXPECT_TRUE(back[1].shade.empty());

    // Other readers see the shade as grey vertex colours.
    const json doc = json_chunk(read_file(path));
    // COLOR_0 holds the number of an accessor, not the data, so the lookup goes from mesh to
    // primitive to attribute and then into the accessors.
    const json& colour = doc["accessors"][doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"].get<int>()];
    // 5121 is unsigned byte; normalized tells readers to map 0 to 255 onto 0 to 1.
    EXPECT_EQ(colour["componentType"], 5121);
    EXPECT_EQ(colour["type"], "VEC4");
    EXPECT_EQ(colour["normalized"], true);
}

TEST(GltfRead, VertexColoursReadAsShadesOfGrey) {
    // Float VEC3 colours from another tool: the shade is their mean, within 0 to 1.
    Handmade h;
    // The second vertex averages (0.2 + 0.4 + 0.6) / 3 = 0.4; the third averages 2 and is held at
    // 1.
    const float colours[9] = {1, 1, 1, 0.2f, 0.4f, 0.6f, 2, 2, 2};
    // The buffer ends at 42, so the colours start at 44; float data in glTF must start at a
    // multiple of 4. The resize below fills the two bytes between with zeros.
    const size_t at = h.bin.size() + 2;  // after the indices, aligned to 4
    h.bin.resize(at + sizeof colours);
    std::memcpy(h.bin.data() + at, colours, sizeof colours);
    // Must follow the resize: the buffer is now 80 bytes long, and a length of 42 would leave the
    // new view outside it.
    h.gltf["buffers"][0]["byteLength"] = h.bin.size();
    // Appended last, so the new view and the new accessor both get number 2, which the lines below
    // refer to.
    h.gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", sizeof colours}});
    h.gltf["accessors"].push_back({{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}});
    h.gltf["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 2;
    std::vector<Mesh> out;
    std::string error;
    ASSERT_TRUE(read_bytes(h.file(), out, error)) << error;
    ASSERT_EQ(out[0].shade.size(), 3u);
    EXPECT_FLOAT_EQ(out[0].shade[0], 1.0f);
    EXPECT_FLOAT_EQ(out[0].shade[1], 0.4f);
    EXPECT_FLOAT_EQ(out[0].shade[2], 1.0f) << "brighter than white counts as white";

    // Two colours for three vertices. The file was read without error just before, so this count
    // alone causes the refusal.
    h.gltf["accessors"][2]["count"] = 2;
    EXPECT_FALSE(read_bytes(h.file(), out, error));
    EXPECT_NE(error.find("COLOR_0 count"), std::string::npos) << error;
}

TEST(GltfRoundTrip, LevelsOfDetailComeBackAndOtherReadersSeeOnlyExtras) {
    Mesh a = quad("with lods", 0);
    // Each level has its own indices into the shared vertices, then its error and edge. The values
    // are exact in binary, so they can be compared with plain equality after passing through the
    // file.
    a.lods = {{{0, 1, 2}, 0.25f, 1.5f}, {{0, 2, 3}, 0.5f, 2.0f}};
    std::string path = temp_file("lods.glb");
    std::string error;
    ASSERT_TRUE(engine::write_glb(path, {a}, &error)) << error;
    std::vector<Mesh> back;
    ASSERT_TRUE(engine::read_glb(path, back, &error)) << error;
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].lods.size(), 2u);
    // The full-detail triangles must stay the mesh's own indices, not be replaced by a level's.
    EXPECT_EQ(back[0].indices, a.indices);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(back[0].lods[k].indices, a.lods[k].indices);
        EXPECT_EQ(back[0].lods[k].error, a.lods[k].error);
        EXPECT_EQ(back[0].lods[k].edge, a.lods[k].edge);
    }
    const json j = json_chunk(read_file(path));
    const json& prim = j["meshes"][0]["primitives"][0];
    // The levels add no attribute; they sit in the primitive's extras, which glTF readers may
    // ignore.
    EXPECT_EQ(prim["attributes"].size(), 4u) << "position, normal, uv and shade";
    EXPECT_EQ(prim["extras"]["lods"].size(), 2u);

    Mesh bad = a;
    // The quad has vertices 0 to 3, so index 9 points past them. It is in the second level, so
    // checking the full mesh or the first level is not enough to catch it.
    bad.lods[1].indices = {0, 1, 9};
    EXPECT_FALSE(engine::write_glb(temp_file("bad.glb"), {bad}, &error));
    EXPECT_NE(error.find("level of detail"), std::string::npos) << error;
}

TEST(GltfRead, BrokenLevelsOfDetailAreRefused) {
    struct Case {
        const char* expect;
        json lods;
    };
    // The hand-made triangle's own index accessor serves as a level of detail.
    const Case cases[] = {
        {"lods is not an array", 3},
        {"is not an object", json::array({3})},
        {"error is not a number", json::array({{{"indices", 1}, {"error", "small"}}})},
        {"error is not a distance", json::array({{{"indices", 1}, {"error", -1}}})},
        {"edge is not a length", json::array({{{"indices", 1}, {"error", 0.1}, {"edge", -2}}})},
        {"accessors[9]", json::array({{{"indices", 9}, {"error", 0.1}}})},
        {"are not unsigned integer scalars", json::array({{{"indices", 0}, {"error", 0.1}}})},
    };
    // Apart from the extras the file is valid. Accessor 1 holds the indices and accessor 0 the
    // float positions, which is why a level naming 0 is refused for its type and one naming 9 for
    // not existing.
    for (const Case& c : cases) {
        Handmade h;
        h.gltf["meshes"][0]["primitives"][0]["extras"] = {{"lods", c.lods}};
        std::vector<Mesh> out;
        std::string error;
        EXPECT_FALSE(read_bytes(h.file(), out, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "expected \"" << c.expect << "\" in: " << error;
    }
    // A level without an edge is accepted, and so is an unrelated entry beside lods: extras may
    // hold other tools' data.
    Handmade fine;
    fine.gltf["meshes"][0]["primitives"][0]["extras"] = {{"lods", json::array({{{"indices", 1}, {"error", 0.1}}})},
                                                         {"note", 1}};
    std::vector<Mesh> out;
    std::string error;
    ASSERT_TRUE(read_bytes(fine.file(), out, error)) << error;
    ASSERT_EQ(out[0].lods.size(), 1u);
    EXPECT_EQ(out[0].lods[0].indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(GltfRoundTrip, LargeMeshKeepsIndicesBeyondSixteenBits) {
    Mesh m;
    m.name = "big";
    // More than the 65536 vertices that sixteen-bit indices can tell apart.
    const uint32_t n = 70000;
    for (uint32_t i = 0; i < n; ++i) m.positions.push_back({float(i), float(i % 7), 0});
    // Stops at vertex 69998, since 70000 is one more than a multiple of 3; the triangle added
    // below uses the last vertex.
    for (uint32_t i = 0; i + 2 < n; i += 3) m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
    // Mixes 69999, 0 and 35000 in one triangle. Cut to sixteen bits, 69999 would come back as
    // 4463, so the final comparison would fail.
    m.indices.insert(m.indices.end(), {n - 1, 0, n / 2});
    std::string path = temp_file("big.glb");
    std::string error;
    ASSERT_TRUE(engine::write_glb(path, {m}, &error)) << error;
    json j = json_chunk(read_file(path));
    // 5125 is unsigned int, the only index type in glTF wide enough here.
    EXPECT_EQ(j["accessors"][size_t(j["meshes"][0]["primitives"][0]["indices"])]["componentType"], 5125);

    std::vector<Mesh> back;
    ASSERT_TRUE(engine::read_glb(path, back, &error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].indices, m.indices);
}

TEST(GltfWrite, FileIsValidGltfWithNodesAndPositionBounds) {
    Mesh a = quad("a", 3), b = quad("b", -2);
    std::string path = temp_file("layout.glb");
    std::string error;
    ASSERT_TRUE(engine::write_glb(path, {a, b}, &error)) << error;
    std::vector<uint8_t> bytes = read_file(path);
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "glTF");
    uint32_t length;
    // The header's total length at byte 8 has to count both chunks and their padding.
    std::memcpy(&length, bytes.data() + 8, 4);
    EXPECT_EQ(length, bytes.size());
    EXPECT_EQ(bytes.size() % 4, 0u);

    json j = json_chunk(bytes);
    EXPECT_EQ(j["asset"]["version"], "2.0");
    ASSERT_EQ(j["nodes"].size(), 2u);
    // The scene entry is an index into scenes; a mesh whose node is not listed there would not be
    // shown by other readers.
    ASSERT_EQ(j["scenes"][size_t(j["scene"])]["nodes"].size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(j["nodes"][i]["mesh"], i);
        EXPECT_FALSE(j["nodes"][i].contains("matrix"));
        const json& prim = j["meshes"][i]["primitives"][0];
        const json& pos = j["accessors"][size_t(prim["attributes"]["POSITION"])];
        const Mesh& m = i == 0 ? a : b;
        // glTF requires min and max on position accessors. The quads' bounds are small whole
        // numbers, so the comparison needs no tolerance.
        EXPECT_EQ(pos["min"], json({m.bounds_min.x, m.bounds_min.y, m.bounds_min.z}));
        EXPECT_EQ(pos["max"], json({m.bounds_max.x, m.bounds_max.y, m.bounds_max.z}));
    }
    for (const json& view : j["bufferViews"]) EXPECT_EQ(view.value("byteOffset", size_t(0)) % 4, 0u);  // absent means 0
}

TEST(GltfWrite, RefusesInconsistentMeshes) {
    struct Case {
        const char* what;
        // Changes a fresh quad that would otherwise be accepted, so the one change explains the
        // refusal. Index 4 is the first beyond the quad's four vertices, and removing one index
        // leaves five.
        std::function<void(Mesh&)> spoil;
    };
    const Case cases[] = {
        {"index beyond the vertices", [](Mesh& m) { m.indices[4] = 4; }},
        {"index count not a multiple of 3", [](Mesh& m) { m.indices.pop_back(); }},
        {"fewer normals than vertices", [](Mesh& m) { m.normals.pop_back(); }},
        {"more uvs than vertices", [](Mesh& m) { m.uvs.push_back({}); }},
        {"fewer shades than vertices", [](Mesh& m) { m.shade.pop_back(); }},
        {"shade beyond 1", [](Mesh& m) { m.shade[2] = 1.5f; }},
        {"no vertices", [](Mesh& m) { m = Mesh{}; }},
        {"position not finite", [](Mesh& m) { m.positions[1].y = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const Case& c : cases) {
        Mesh m = quad("bad", 0);
        c.spoil(m);
        std::string error;
        EXPECT_FALSE(engine::write_glb(temp_file("refused.glb"), {m}, &error)) << c.what;
        // Only the presence of a message is checked here, not its wording, so the writer's texts
        // may change freely.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(GltfRead, MissingFileIsReported) {
    std::vector<Mesh> out;
    std::string error;
    // temp_file makes the folder but not the file, so it is the opening of the file that fails.
    EXPECT_FALSE(engine::read_glb(temp_file("does_not_exist.glb"), out, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(GltfRead, AFolderIsNamedAsSuch) {
    std::vector<Mesh> out;
    std::string error;
    // Some systems let a folder be opened like a file and fail only on reading, so the message has
    // to name the folder rather than complain about its contents.
    EXPECT_FALSE(engine::read_glb(std::filesystem::temp_directory_path().string(), out, &error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST(GltfRead, HandmadeFileReads) {
    std::vector<Mesh> out;
    std::string error;
    // The unchanged triangle has to load, or the refusals of its spoiled copies would prove
    // nothing.
    ASSERT_TRUE(read_bytes(Handmade().file(), out, error)) << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].positions.size(), 3u);
    EXPECT_EQ(out[0].indices, (std::vector<uint32_t>{0, 1, 2}));
    // The file has no NORMAL attribute, and the reader leaves the array empty instead of working
    // normals out.
    EXPECT_TRUE(out[0].normals.empty());
}

TEST(GltfRead, TruncatedFilesAreRefusedAtEveryCut) {
    std::string path = temp_file("whole.glb");
    std::string error;
    ASSERT_TRUE(engine::write_glb(path, {quad("q", 1)}, &error)) << error;
    std::vector<uint8_t> whole = read_file(path);
    uint32_t json_size;
    std::memcpy(&json_size, whole.data() + 12, 4);
    // Where the binary chunk's header begins: 12 bytes of file header, 8 of chunk header, then the
    // padded text.
    const size_t json_end = 20 + json_size;
    // The cuts fall on and around each boundary: inside the magic, one byte short of the header,
    // after the header, after the chunk's size but before its type, then around the start and end
    // of the text. json_end + 4 leaves the second chunk a size without a type, and json_end + 9
    // leaves it one byte of data.
    const size_t cuts[] = {
        0, 3, 11, 12, 16, 19, 20, 21, json_end - 1, json_end, json_end + 4, json_end + 9, whole.size() - 1};
    for (size_t cut : cuts) {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + long(cut));
        // Holds a mesh beforehand, so the size check shows that a failed read neither adds to the
        // list nor clears it.
        std::vector<Mesh> out{quad("kept", 0)};
        EXPECT_FALSE(read_bytes(part, out, error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.size(), 1u) << "a refused file must not add meshes";
        // The same cut with a header that agrees with the file's new size must fail on the chunks.
        if (cut >= 12) {
            // The length occupies bytes 8 to 11, so shorter pieces have no whole field to patch.
            uint32_t len = uint32_t(cut);
            std::memcpy(part.data() + 8, &len, 4);
            EXPECT_FALSE(read_bytes(part, out, error)) << "patched cut at " << cut;
        }
    }
}

TEST(GltfRead, HeaderProblemsAreNamed) {
    struct Case {
        const char* expect;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // Each change hits one header field: byte 0 belongs to the magic, byte 4 is the low byte of
    // the version, and byte 16 is the first letter of the chunk type.
    const Case cases[] = {
        {"magic", [](std::vector<uint8_t>& f) { f[0] = 'x'; }},
        {"version", [](std::vector<uint8_t>& f) { f[4] = 1; }},
        {"does not match",
         [](std::vector<uint8_t>& f) {
             // The file grows while the length in its header stays. Four bytes keep the size a
             // multiple of 4, so only the mismatch is wrong.
             f.insert(f.end(), {0, 0, 0, 0});
         }},
        {"first chunk is not JSON", [](std::vector<uint8_t>& f) { f[16] = 'B'; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = Handmade().file();
        c.spoil(file);
        std::vector<Mesh> out;
        std::string error;
        EXPECT_FALSE(read_bytes(file, out, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.expect << " in: " << error;
    }
}

TEST(GltfRead, JsonProblemsAreRefused) {
    struct Case {
        const char* expect;
        std::function<void(json&)> spoil;
    };
    // The expected texts are parts of the reader's messages, so rewording a message means changing
    // its entry here. Some entries are wrong by themselves, such as a count of -3 or "3"; others
    // only clash with their use: unsigned shorts for positions, mode 1 (lines), or two indices
    // where triangles need a multiple of three.
    const Case cases[] = {
        {"asset", [](json& j) { j.erase("asset"); }},
        {"asset.version", [](json& j) { j["asset"]["version"] = "1.0"; }},
        {"primitives", [](json& j) { j["meshes"][0].erase("primitives"); }},
        {"POSITION", [](json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }},
        {"accessors[7]", [](json& j) { j["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 7; }},
        {"'count' property", [](json& j) { j["accessors"][0]["count"] = -3; }},
        {"'count' property", [](json& j) { j["accessors"][0]["count"] = "3"; }},
        {"VEC9", [](json& j) { j["accessors"][0]["type"] = "VEC9"; }},
        {"componentType", [](json& j) { j["accessors"][0]["componentType"] = 1234; }},
        {"float VEC3", [](json& j) { j["accessors"][0]["componentType"] = 5123; }},
        {"triangles", [](json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }},
        {"data.bin", [](json& j) { j["buffers"][0]["uri"] = "data.bin"; }},  // not beside the file
        {"SparseAccessor", [](json& j) { j["accessors"][0]["sparse"] = json::object(); }},
        {"invalid bufferView", [](json& j) { j["accessors"][1]["bufferView"] = 5; }},
        {"multiple of 3", [](json& j) { j["accessors"][1]["count"] = 2; }},
    };
    for (const Case& c : cases) {
        Handmade h;
        c.spoil(h.gltf);
        std::vector<Mesh> out;
        std::string error;
        EXPECT_FALSE(read_bytes(h.file(), out, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "expected \"" << c.expect << "\" in: " << error;
        // A fault anywhere in the file must leave the caller's list empty, not holding the meshes
        // read before it.
        EXPECT_TRUE(out.empty());
    }
    // Broken JSON text.
    for (const char* text : {"{", "[1, 2]", "{\"asset\": }", ""}) {
        std::vector<Mesh> out;
        std::string error;
        // "[1, 2]" parses, but its root is an array where glTF needs an object; the empty text
        // gives a JSON chunk of size zero.
        EXPECT_FALSE(read_bytes(make_glb(text, {}), out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(GltfRead, DataOutsideTheBinaryChunkIsRefused) {
    struct Case {
        const char* expect;
        std::function<void(Handmade&)> spoil;
    };
    // The positions fill 36 bytes: four of them need 48, and starting at 4 they end at 40. The
    // huge values test the arithmetic: 4000000000 positions of 12 bytes exceed 32 bits, and offset
    // 4294967290 plus 6 is exactly 2^32, which would wrap to 0. A stride of 8 is shorter than one
    // 12-byte position.
    const Case cases[] = {
        {"runs past the end", [](Handmade& h) { h.gltf["accessors"][0]["count"] = 4; }},
        {"runs past the end", [](Handmade& h) { h.gltf["accessors"][0]["byteOffset"] = 4; }},
        {"runs past the end", [](Handmade& h) { h.gltf["accessors"][0]["count"] = 4000000000u; }},
        {"lies outside its buffer", [](Handmade& h) { h.gltf["bufferViews"][1]["byteLength"] = 64; }},
        {"lies outside its buffer", [](Handmade& h) { h.gltf["bufferViews"][1]["byteOffset"] = 4294967290u; }},
        {"byteLength", [](Handmade& h) { h.gltf["buffers"][0]["byteLength"] = 4096; }},
        {"byteStride", [](Handmade& h) { h.gltf["bufferViews"][0]["byteStride"] = 8; }},
        {"beyond the 3 vertices", [](Handmade& h) { h.bin[37] = 1; }},  // index 0 becomes 256
        {"BIN chunk", [](Handmade& h) { h.bin.clear(); }},
        {"not a finite number",
         [](Handmade& h) {
             // Puts infinity into y of the first vertex, at bytes 4 to 7; a single component is
             // enough to refuse the mesh.
             float nan = std::numeric_limits<float>::infinity();
             std::memcpy(h.bin.data() + 4, &nan, 4);
         }},
        {"beyond 1e15",
         [](Handmade& h) {
             // A finite value in z of the first vertex. Being negative, it shows that the limit
             // applies to the size of the number whatever its sign.
             float far = -1e16f;
             std::memcpy(h.bin.data() + 8, &far, 4);
         }},
        // Thirty thousand primitives sharing one accessor would decode it thirty thousand times.
        {"more data than 4 times",
         [](Handmade& h) {
             // Every primitive is valid on its own; the total is the trouble. 30000 times 42 bytes
             // makes 1260000 bytes decoded from a 42-byte buffer.
             json prims = json::array();
             for (int i = 0; i < 30000; ++i) prims.push_back({{"attributes", {{"POSITION", 0}}}, {"indices", 1}});
             h.gltf["meshes"][0]["primitives"] = prims;
         }},
    };
    for (const Case& c : cases) {
        Handmade h;
        c.spoil(h);
        std::vector<Mesh> out;
        std::string error;
        EXPECT_FALSE(read_bytes(h.file(), out, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "expected \"" << c.expect << "\" in: " << error;
    }
}

namespace {

// A model as other tools write it: a .gltf text with its buffer beside it (or inline as a data
// address), positions and normals interleaved in one view, two primitives, a texture, and a
// node that moves the mesh.
struct OtherToolModel {
    json gltf;
    std::vector<uint8_t> bin;

    OtherToolModel() {
        // Six vertices of 24 bytes, position then normal, 144 bytes in all. The first three lie at
        // z = 0, the last three at z = 1, so the two primitives can be told apart after loading.
        const float interleaved[] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1,  // three vertices
                                     0, 0, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1};
        // The fourth index only fills the space; the view covers 6 bytes and the accessor counts
        // 3.
        const uint16_t indices[] = {0, 1, 2, 0};  // padded to four bytes
        bin.resize(sizeof interleaved + sizeof indices);
        std::memcpy(bin.data(), interleaved, sizeof interleaved);
        std::memcpy(bin.data() + sizeof interleaved, indices, sizeof indices);
        // The stride of 24 steps from vertex to vertex. Accessor 1 starts at 12 to pick the
        // normals, and accessor 2 at 72, three vertices in, for the second primitive. The
        // texture's skin.png is never written, so loading the geometry must not depend on it.
        gltf = {
            {"asset", {{"version", "2.0"}, {"generator", "another tool"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes", {{{"mesh", 0}, {"translation", {10, 0, 0}}}}},
            {"buffers", {{{"uri", "model.bin"}, {"byteLength", bin.size()}}}},
            {"bufferViews",
             {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", sizeof interleaved}, {"byteStride", 24}},
              {{"buffer", 0}, {"byteOffset", sizeof interleaved}, {"byteLength", 6}}}},
            {"accessors",
             {{{"bufferView", 0},
               {"componentType", 5126},
               {"count", 3},
               {"type", "VEC3"},
               {"min", {0, 0, 0}},
               {"max", {1, 1, 0}}},
              {{"bufferView", 0}, {"byteOffset", 12}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
              {{"bufferView", 0},
               {"byteOffset", 72},
               {"componentType", 5126},
               {"count", 3},
               {"type", "VEC3"},
               {"min", {0, 0, 1}},
               {"max", {1, 1, 1}}},
              {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"images", {{{"uri", "skin.png"}}}},
            {"textures", {{{"source", 0}}}},
            {"materials", {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}}},
            {"meshes",
             {{{"name", "two"},
               {"primitives",
                {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 3}, {"material", 0}},
                 {{"attributes", {{"POSITION", 2}}}, {"indices", 3}}}}}}},
        };
    }

    std::string write(const std::string& folder) const {
        std::filesystem::create_directories(folder);
        // Written even when the JSON carries its buffer inline; such a model does not refer to it.
        write_file(folder + "/model.bin", bin);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(folder + "/model.gltf") << gltf.dump();
        return folder + "/model.gltf";
    }
};

// Turns three bytes at a time into four digits of six bits. The last group may be short: missing
// bytes count as zero and their digits become '='. The single byte 0x4D gives "TQ==", and the
// model's 152 bytes give 204 characters ending in one '='.
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                     (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

}  // namespace

TEST(GltfRead, ModelsFromOtherToolsLoad) {
    // Called for its folder only; no file named x is written.
    const std::string folder = std::filesystem::path(temp_file("x")).parent_path().string();
    OtherToolModel external;
    OtherToolModel inline_data;
    // base64 reads the bytes before write() is called, and replaces the file name with the data
    // itself, so both models should load to the same meshes.
    inline_data.gltf["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(inline_data.bin);
    for (auto [name, model] : {std::pair{"external", &external}, std::pair{"inline", &inline_data}}) {
        SCOPED_TRACE(name);
        std::vector<Mesh> out;
        std::string error;
        ASSERT_TRUE(engine::read_glb(model->write(folder + "/" + name), out, &error)) << error;
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0].name, "two");
        // One mesh with two primitives comes back as two meshes; the second gets a number after
        // the name to keep the names distinct.
        EXPECT_EQ(out[1].name, "two.1");
        // The node's translation is applied; the normals come from the interleaved view.
        EXPECT_EQ(out[0].positions[1], Vec3(11, 0, 0));
        // Vertex 2 of the second primitive is (0, 1, 1), moved by (10, 0, 0).
        EXPECT_EQ(out[1].positions[2], Vec3(10, 1, 1));
        ASSERT_EQ(out[0].normals.size(), 3u);
        // A translation moves positions only, so the normal stays as stored. Reading it without
        // the stride would pick up position data instead.
        EXPECT_EQ(out[0].normals[2], Vec3(0, 0, 1));
        EXPECT_EQ(out[0].indices, (std::vector<uint32_t>{0, 1, 2}));
    }
}

TEST(GltfRead, ExternalFilesStayBesideTheModel) {
    const std::string folder = std::filesystem::path(temp_file("x")).parent_path().string();
    OtherToolModel model;
    const std::string path = model.write(folder + "/inner");
    // The same bytes as model.bin, in the parent folder: the file exists and fits, so only its
    // place can be the reason for refusing it.
    write_file(folder + "/outside.bin", model.bin);
    for (const char* uri : {"../outside.bin", "/etc/hostname", "$(touch pwned).bin"}) {
        model.gltf["buffers"][0]["uri"] = uri;
        // Rewrites model.gltf in place with the new uri; model.bin is still beside it but no
        // longer referred to.
        std::ofstream(path) << model.gltf.dump();
        std::vector<Mesh> out;
        std::string error;
        EXPECT_FALSE(engine::read_glb(path, out, &error)) << uri;
        EXPECT_TRUE(out.empty());
    }
    // A uri is a file name and nothing more. Had its text been run as a command, a file called
    // pwned would now stand in the working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}
