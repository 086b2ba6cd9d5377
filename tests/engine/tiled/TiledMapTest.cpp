// Tiled maps read into node trees, and the refusals a damaged map meets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/core/Layers.h"
#include "engine/tiled/SceneSource.h"
#include "engine/tiled/TiledMap.h"
#include "tests/support/TestDir.h"

namespace {

using engine::Node;
using nlohmann::json;

// Stands in for any component: keeps the fields it was made from.
struct Fields : engine::Component {
    // Includes the "type" entry, so tests can tell which component a node got.
    json data;
};

void RegisterRecorders() {
    // Names outside this list stay unknown to the registry; the damage cases use "Turret" and
    // "Spinner" to get refused.
    for (const char* type : {"Collider", "MeshRenderer", "Level", "WallContainer", "EnemySpawnPoint"})
        engine::ComponentRegistry::Register(type, [](const engine::DataReader& r) {
            auto f = std::make_unique<Fields>();
            // The fields are copied into the component, so they can still be read once the reader
            // is gone.
            f->data = r.Json();
            return f;
        });
}

// One entry of a Tiled property list. For type "class" the caller adds "propertytype", which names
// the component.
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", value}};
}

// A 10 x 20 map of 32-pixel tiles: the origin is at pixel (160, 320).
json GoodMap() {
    json mapProps = json::array({Prop("name", "string", "Level_9"), Prop("Level", "class", json::object())});
    mapProps[1]["propertytype"] = "Level";
    json wallsProp = Prop("WallContainer", "class", json::object());
    wallsProp["propertytype"] = "WallContainer";
    // The size is given as text that holds a JSON array; the test below expects it to arrive as a
    // real array.
    json aroundMesh = Prop("MeshRenderer", "class", {{"color", "#ff102030"}, {"size", "[0, 0, 0]"}});
    aroundMesh["propertytype"] = "MeshRenderer";
    // The property is called "spawn" while its propertytype is EnemySpawnPoint: the component is
    // taken from the propertytype, not from the name.
    json spawnProp = Prop("spawn", "class", {{"facing", 180}, {"EnemyAI", "A/Post"}});
    spawnProp["propertytype"] = "EnemySpawnPoint";
    // The order of layers, objects and properties matters. Inner, Cube and Spawn below reach their
    // targets by index, so an entry put in front of another makes the damage cases break the wrong
    // part.
    return {
        {"type", "map"}, {"orientation", "orthogonal"}, {"width", 10}, {"height", 20},
        {"tilewidth", 32}, {"tileheight", 32}, {"properties", mapProps},
        {"layers",
         json::array({
             {{"type", "tilelayer"}, {"name", "Sketch"}, {"data", json::array()}},
             {{"type", "group"},
              {"name", "Walls"},
              {"properties", json::array({wallsProp, Prop("layer", "string", "Wall")})},
              {"layers",
               json::array({{{"type", "objectgroup"},
                             {"name", "Around"},
                             {"properties", json::array({aroundMesh})},
                             {"objects", json::array({{{"id", 1}, {"name", "North"}, {"x", 0}, {"y", 0},
                                                       {"width", 320}, {"height", 32}}})}}})}},
             {{"type", "objectgroup"},
              {"name", "Walls/Inner"},
              {"properties", json::array({Prop("layer", "string", "Wall"), Prop("color", "color", "#80ff0000")})},
              {"objects", json::array({{{"id", 2}, {"name", "Cube_1"}, {"x", 64}, {"y", 96}, {"width", 64},
                                        {"height", 32}, {"properties", json::array({Prop("height", "float", 3)})}},
                                       {{"id", 3}, {"name", "Turned"}, {"x", 160}, {"y", 320}, {"width", 64},
                                        {"height", 32}, {"rotation", 90}}})}},
             {{"type", "objectgroup"},
              {"name", "Enemies"},
              {"objects", json::array({{{"id", 4}, {"name", "Spawn_0"}, {"point", true}, {"x", 224}, {"y", 64},
                                        {"type", "EnemySpawnPoint"},
                                        {"properties", json::array({Prop("facing", "float", 90),
                                                                    Prop("EnemySettings", "string", "S/Shield")})}},
                                       {{"id", 5}, {"name", "Spawn_1"}, {"point", true}, {"x", 0}, {"y", 0},
                                        {"properties", json::array({spawnProp})}}})}},
         })}};
}

class TiledMapTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRecorders(); }
    // Gives the fields of the i-th recorder on the node, counting from 0, or JSON null when there
    // are fewer. A test can so check that a component is absent by comparing with json().
    static const json& Of(const Node& n, size_t i = 0) {
        size_t seen = 0;
        // seen goes up only for components that are recorders, because && stops before it when the
        // cast fails.
        for (const auto& c : n.Components())
            if (auto* f = dynamic_cast<Fields*>(c.get()); f && seen++ == i) return f->data;
        // Static so that the returned reference stays valid after the call.
        static const json none;
        return none;
    }
};

void ExpectAt(const Node& n, float x, float y, float z) {
    EXPECT_NEAR(n.localPosition.x, x, 1e-4) << n.name;
    EXPECT_NEAR(n.localPosition.y, y, 1e-4) << n.name;
    EXPECT_NEAR(n.localPosition.z, z, 1e-4) << n.name;
}

TEST_F(TiledMapTest, LayersBecomeNodesAndObjectsTheirChildren) {
    auto root = engine::tiled::BuildMap(GoodMap(), "7.tmj", "7");
    // The map's own name property wins over the "7" passed in.
    EXPECT_EQ(root->name, "Level_9");
    EXPECT_EQ(Of(*root)["type"], "Level");
    ASSERT_EQ(root->Children().size(), 2u);  // the tile layer is not read; both Walls layers share one node
    const Node* walls = root->Find("Walls");
    ASSERT_TRUE(walls);
    EXPECT_EQ(Of(*walls)["type"], "WallContainer");

    const Node* around = root->Find("Walls/Around");
    ASSERT_TRUE(around);
    EXPECT_EQ(Of(*around)["size"], json::array({0, 0, 0}));
    // Colours are written alpha first: in "#ff102030" the alpha is ff and the blue is 30, so index
    // 2 holds 48 / 255, about 0.188.
    EXPECT_NEAR(Of(*around)["color"][2].get<float>(), 0x30 / 255.0f, 1e-6);
    const Node* north = root->Find("Walls/Around/North");
    ASSERT_TRUE(north);
    EXPECT_EQ(north->layer, engine::Layers::NameToLayer("Wall"));  // inherited from the group
    // The rectangle covers pixels 0 to 320 by 0 to 32, so its centre is (160, 16). That gives x =
    // (160 - 160) / 32 = 0 and z = (320 - 16) / 32 = 9.5, as z grows up the screen. y is half the
    // height of 2, which puts the wall's foot on the ground.
    ExpectAt(*north, 0, 1, 9.5f);
    // 320 / 32 = 10 wide and 32 / 32 = 1 deep. The 2 is the height used when no height property is
    // given.
    EXPECT_EQ(Of(*north)["size"], json::array({10, 2, 1}));
    EXPECT_EQ(Of(*north, 1), json());  // no colour, no renderer

    const Node* cube = root->Find("Walls/Inner/Cube_1");
    ASSERT_TRUE(cube);
    // The centre is at pixel (96, 112): x = (96 - 160) / 32 = -2 and z = (320 - 112) / 32 = 6.5.
    // The height property of 3 lifts the centre to 1.5.
    ExpectAt(*cube, -2, 1.5f, 6.5f);
    EXPECT_EQ(Of(*cube)["size"], json::array({2, 3, 1}));
    EXPECT_EQ(Of(*cube)["isStatic"], true);
    // The renderer comes from the color set on the layer; the cube has no colour of its own.
    EXPECT_EQ(Of(*cube, 1)["type"], "MeshRenderer");
    EXPECT_NEAR(Of(*cube, 1)["color"][3].get<float>(), 0x80 / 255.0f, 1e-6);

    // Tiled turns a rectangle about its top-left corner, clockwise on screen.
    const Node* turned = root->Find("Walls/Inner/Turned");
    ASSERT_TRUE(turned);
    // The corner is at (160, 320) and the unturned centre lies (32, 16) from it. A clockwise
    // quarter turn makes that (-16, 32), so the centre is at pixel (144, 352): x = -16 / 32 = -0.5
    // and z = -32 / 32 = -1.
    ExpectAt(*turned, -0.5f, 1, -1);
    EXPECT_FLOAT_EQ(turned->localYaw, 90);

    const Node* spawn = root->Find("Enemies/Spawn_0");
    ASSERT_TRUE(spawn);
    // A point has no size, so its own position counts and y stays 0: x = (224 - 160) / 32 = 2 and
    // z = (320 - 64) / 32 = 8.
    ExpectAt(*spawn, 2, 0, 8);
    EXPECT_FLOAT_EQ(spawn->localYaw, 90);
    // The facing is used up in turning the node and must not also reach the component's fields.
    EXPECT_EQ(Of(*spawn), json({{"type", "EnemySpawnPoint"}, {"EnemySettings", "S/Shield"}}));
    // The same component as a class-typed property: its facing turns the node.
    const Node* second = root->Find("Enemies/Spawn_1");
    ASSERT_TRUE(second);
    ExpectAt(*second, -5, 0, 10);
    EXPECT_FLOAT_EQ(second->localYaw, 180);
    EXPECT_EQ(Of(*second), json({{"type", "EnemySpawnPoint"}, {"EnemyAI", "A/Post"}}));
}

struct Damage {
    const char* name;
    // Edits a fresh good map in place, so a case holds just the one fault it names.
    std::function<void(json&)> breakIt;
    const char* message;  // what() after "7.tmj: "
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class MapDamageTest : public TiledMapTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(MapDamageTest, NamesTheFileThePlaceAndTheProblem) {
    json map = GoodMap();
    GetParam().breakIt(map);
    // Only AssetError is accepted. Any other exception, such as one from the JSON library, leaves
    // the test body and fails it.
    try {
        engine::tiled::BuildMap(map, "7.tmj", "7");
        FAIL() << "built a damaged map";
    } catch (const engine::AssetError& e) {
        // A prefix test: a case may give just the start of the message, such as "infinite: ", and
        // leave the rest of the wording free.
        EXPECT_EQ(std::string(e.what()).rfind(std::string("7.tmj: ") + GetParam().message, 0), 0u) << e.what();
    }
}

// These return references into the map, so an assignment through them changes the map itself.
// layers[2] is "Walls/Inner" and layers[3] is "Enemies".
json& Inner(json& m) { return m["layers"][2]; }
json& Cube(json& m) { return Inner(m)["objects"][0]; }
json& Spawn(json& m) { return m["layers"][3]["objects"][0]; }

// Messages name a part by its node path once it has a usable name, and by its index, such as
// layers[2], before that. A bad layer property is reported at the object that inherits it: "Walls"
// set on the layer shows up at Walls/Inner/Cube_1. A rectangle without area is reported at its
// width, even when the height is the one at fault.
INSTANTIATE_TEST_SUITE_P(
    Table, MapDamageTest,
    ::testing::Values(
        Damage{"NotAMap", [](json& m) { m["type"] = "tileset"; }, "type: must be \"map\""},
        Damage{"Isometric", [](json& m) { m["orientation"] = "isometric"; }, "orientation: must be \"orthogonal\""},
        Damage{"Infinite", [](json& m) { m["infinite"] = true; }, "infinite: "},
        Damage{"NoWidth", [](json& m) { m.erase("width"); }, "width: missing required field"},
        Damage{"ZeroTiles", [](json& m) { m["tilewidth"] = 0; }, "tilewidth: must be above 0"},
        Damage{"HugeMap", [](json& m) { m["height"] = 2000000; }, "height: must be at most 1000"},
        Damage{"FarAway", [](json& m) { Spawn(m)["x"] = 1e12; }, "Enemies/Spawn_0.x: lies far outside the map"},
        Damage{"HugeRectangle", [](json& m) { Cube(m)["width"] = 1e30; },
               "Walls/Inner/Cube_1.width: the rectangle is far larger than the map"},
        Damage{"NoLayers", [](json& m) { m.erase("layers"); }, "layers: missing required field"},
        Damage{"LayersNotAList", [](json& m) { m["layers"] = "all"; }, "layers: expected an array"},
        Damage{"LayerNotAnObject", [](json& m) { m["layers"][1] = 5; }, "layers[1]: expected an object"},
        Damage{"UnknownLayerType", [](json& m) { Inner(m)["type"] = "walls"; }, "Walls/Inner.type: unknown layer type"},
        Damage{"NamelessLayer", [](json& m) { Inner(m)["name"] = ""; }, "layers[2].name: a layer needs a name"},
        Damage{"EmptyPathPart", [](json& m) { Inner(m)["name"] = "Walls//Inner"; }, "layers[2].name: "},
        Damage{"UnknownLayerProperty", [](json& m) { Inner(m)["properties"].push_back(Prop("colour", "string", "x")); },
               "Walls/Inner.colour: unknown layer property"},
        Damage{"UnknownMapProperty", [](json& m) { m["properties"].push_back(Prop("speed", "int", 3)); },
               "properties.speed: unknown map property"},
        Damage{"PlaceNotANumber", [](json& m) { Cube(m)["x"] = "left"; },
               "Walls/Inner/Cube_1.x: expected a number, found a string"},
        Damage{"Ellipse", [](json& m) { Cube(m)["ellipse"] = true; }, "Walls/Inner/Cube_1.ellipse: only rectangles"},
        Damage{"Polygon", [](json& m) { Cube(m)["polygon"] = json::array(); }, "Walls/Inner/Cube_1.polygon: "},
        Damage{"FlatRectangle", [](json& m) { Cube(m)["height"] = 0; },
               "Walls/Inner/Cube_1.width: a rectangle needs"},
        Damage{"BadColour", [](json& m) { Inner(m)["properties"][1]["value"] = "red"; },
               "Walls/Inner.color: expected a colour"},
        Damage{"UnreadPropertyType", [](json& m) { Cube(m)["properties"][0]["type"] = "object"; },
               "Walls/Inner/Cube_1.height: property type \"object\" is not read"},
        Damage{"ValueOfWrongType", [](json& m) { Cube(m)["properties"][0]["value"] = "tall"; },
               "Walls/Inner/Cube_1.height: expected a number"},
        Damage{"ClassPropertyWithoutClass",
               [](json& m) {
                   m["properties"][1].erase("propertytype");  // then its name is taken for the class
                   m["properties"][1]["name"] = "Spinner";
               },
               "properties.Spinner.type: unknown component type \"Spinner\""},
        Damage{"UnknownComponent", [](json& m) { Spawn(m)["type"] = "Turret"; },
               "Enemies/Spawn_0.type: unknown component type \"Turret\""},
        Damage{"FieldWithoutClass", [](json& m) { Spawn(m)["type"] = ""; },
               "Enemies/Spawn_0.EnemySettings: unknown property: give the object a class"},
        Damage{"NestedLayerNamedByItsPath", [](json& m) { m["layers"][1]["layers"][0]["objects"][0]["height"] = -5; },
               "Walls/Around/North.width: a rectangle needs"},
        Damage{"NestedObjectNamedByItsPath",
               [](json& m) { m["layers"][1]["layers"][0]["objects"][0]["properties"] = {Prop("layer", "int", 3)}; },
               "Walls/Around/North.layer: unknown layer 3"},
        Damage{"UnknownEngineLayer", [](json& m) { Inner(m)["properties"][0]["value"] = "Walls"; },
               "Walls/Inner/Cube_1.layer: unknown layer \"Walls\""},
        Damage{"NegativeHeight", [](json& m) { Cube(m)["properties"][0]["value"] = -1; },
               "Walls/Inner/Cube_1.height: must be above 0"},
        Damage{"FacingOutOfRange",
               [](json& m) {
                   // 1e300 is a valid double but far beyond what a float can hold, so the range
                   // has to be checked before the value is narrowed.
                   json spawn = Prop("spawn", "class", {{"facing", 1e300}});
                   spawn["propertytype"] = "EnemySpawnPoint";
                   Spawn(m)["properties"].push_back(spawn);
               },
               "Enemies/Spawn_0.facing: must be a number between -1e6 and 1e6"},
        Damage{"FacingNotANumber", [](json& m) { Spawn(m)["properties"][0] = Prop("facing", "string", "north"); },
               "Enemies/Spawn_0.facing: expected a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// The checker's reading: every refused part is noted, in map order, and the rest is built; the
// game's reading throws the first of the same problems.
TEST_F(TiledMapTest, NotingAllReadsPastEveryRefusedPart) {
    // The faults are made in a different order from that of the map, so the order of the problems
    // cannot simply follow the order of these edits.
    json map = GoodMap();
    Cube(map)["ellipse"] = true;
    Inner(map)["properties"].push_back(Prop("colour", "string", "x"));
    Spawn(map)["properties"][0] = Prop("facing", "string", "north");
    std::vector<engine::AssetError> problems;
    std::unique_ptr<engine::Node> root = engine::tiled::BuildMapNotingAll(map, "7.tmj", "7", problems);
    ASSERT_EQ(problems.size(), 3u);
    // The layer's own property is reported before the objects in that layer, and the later layer
    // comes last. This text lists the accepted names in full, so a new layer property changes it.
    EXPECT_STREQ(problems[0].what(), "7.tmj: Walls/Inner.colour: unknown layer property (a layer takes bottom, color, "
                                     "facing, height, layer, solid, sortOrder, tag)");
    EXPECT_STREQ(problems[1].what(), "7.tmj: Walls/Inner/Cube_1.ellipse: only rectangles and points are read");
    EXPECT_STREQ(problems[2].what(), "7.tmj: Enemies/Spawn_0.facing: expected a number");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Find("Walls/Inner/Cube_1"), nullptr) << "a refused object is left out";
    EXPECT_NE(root->Find("Walls/Inner/Turned"), nullptr) << "the objects after it are built";
    try {
        // The same broken map goes through the throwing reading, to show that both readings agree
        // on what comes first.
        engine::tiled::BuildMap(map, "7.tmj", "7");
        FAIL() << "built a damaged map";
    } catch (const engine::AssetError& e) {
        EXPECT_STREQ(e.what(), problems[0].what());
    }
}

// A level is a map or a scene file, never both, and a missing one says where it was looked for.
TEST_F(TiledMapTest, SceneSourceTakesTheMapOrTheSceneFileButNotBoth) {
    const std::filesystem::path dir = vantor::test::FreshTestDir("vantor_tiled");
    engine::AssetDatabase db(dir);
    // The scene source takes no database as an argument and looks files up in the current one. db
    // is a local, so the pointer is reset at the end of the test, before db is destroyed.
    engine::AssetDatabase::SetCurrent(&db);
    auto write = [&](const std::string& file, const json& j) {
        std::filesystem::create_directories((dir / file).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(dir / file) << j.dump();
    };
    // Returns the error's text, or "" when the load succeeds. An unexpected success then fails the
    // search for the message instead of passing unnoticed.
    auto failure = [&](const std::string& path) -> std::string {
        try {
            engine::scene_source::BuildRoots(path);
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_FALSE(engine::scene_source::Exists("Levels/0"));
    EXPECT_NE(failure("Levels/0").find("Levels/0.tmj: file not found, nor a scene file 0.json"), std::string::npos);

    write("Levels/0.tmj", GoodMap());
    auto roots = engine::scene_source::BuildRoots("Levels/0");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name, "Level_9");

    write("Levels/1.json", {{"type", "Scene"}, {"roots", json::array({{{"name", "Old"}}})}});
    EXPECT_EQ(engine::scene_source::BuildRoots("Levels/1")[0]->name, "Old");

    // Levels/0 loaded without trouble a moment ago; the scene file added beside it must be noticed
    // on the next load. Its empty list of roots does not matter, as its presence alone is refused.
    write("Levels/0.json", {{"type", "Scene"}, {"roots", json::array()}});
    EXPECT_NE(failure("Levels/0").find("Levels/0.tmj: a scene file 0.json stands beside the map; keep one of them"),
              std::string::npos)
        << failure("Levels/0");
    engine::AssetDatabase::SetCurrent(nullptr);
}

}  // namespace
