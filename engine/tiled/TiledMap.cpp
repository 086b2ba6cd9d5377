/*
 * Builds a detached tree of nodes from the JSON of a Tiled map. MapBuilder::Build checks the map's
 * own settings, then walks the layers: object and group layers become nodes and hand their shape
 * properties down, and objects become child nodes with components made by ComponentRegistry. A
 * refused part throws AssetError, which Keep catches and adds to problems, so the walk goes on.
 * BuildMap then throws the first noted problem, while BuildMapNotingAll returns the partial tree
 * along with the list.
 */
#include "engine/tiled/TiledMap.h"

#include <cmath>
#include <optional>
#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/core/Layers.h"

namespace engine::tiled {

namespace {

using nlohmann::json;

// Height of a rectangle, in world units, when neither the object nor a layer above it gives one.
constexpr float kDefaultHeight = 2.0f;
// Far beyond any level; keeps a stray number from asking the mesh builder for an absurd grid.
constexpr int kMaxTiles = 1000;
constexpr float kMaxReach = 10.0f;  // objects may lie this many map sizes away from the map

// The properties that shape a node rather than fill a component's fields.
const std::set<std::string> kShapeProperties = {"tag", "layer", "height", "bottom", "color", "sortOrder", "solid",
                                                "facing"};

// "#rrggbb" or "#aarrggbb", as Tiled writes colours.
std::optional<json> ParseColor(const std::string& text) {
    // With 7 or 9 characters there is an even number of digits after '#', so the pairs read below
    // never run past the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::vector<float> bytes;
    for (size_t i = 1; i < text.size(); i += 2) {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char c = text[k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        bytes.push_back(v / 255.0f);
    }
    if (bytes.size() == 3) return json::array({bytes[0], bytes[1], bytes[2], 1.0f});
    // Four bytes come alpha first and leave alpha last: "#ff8090a0" gives about [0.50, 0.56, 0.63,
    // 1].
    return json::array({bytes[1], bytes[2], bytes[3], bytes[0]});
}

// Tiled has no vector type: a string such as "[0, 0, 0]" stands for the array of numbers.
json Unpacked(const std::string& text) {
    if (text.empty() || text.front() != '[') return text;
    // The false turns off exceptions: malformed text yields a discarded value, which is not an
    // array, so the text is kept as a plain string.
    json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_array()) return text;
    for (const json& v : parsed)
        if (!v.is_number()) return text;
    return parsed;
}

// One custom property: its value in the form components read, or a component of its class.
struct Property {
    std::string name;
    json value;
    std::string componentType;  // set for a property of a custom class type
};

// `v` reads the value under the property's own name, so a message names "Enemies/Spawn_1.facing".
json ReadValue(const DataReader& v, const std::string& name, const std::string& type) {
    if (type == "string" || type == "file") return Unpacked(v.String(name));
    if (type == "int") return v.Int(name);
    if (type == "float") return v.Float(name);
    if (type == "bool") return v.Bool(name);
    if (type == "color") {
        std::string text = v.String(name);
        // Null counts as absent in BuildObject, so an object with an unset colour also cancels the
        // colour its layer hands down.
        if (text.empty()) return nullptr;  // Tiled's unset colour
        if (auto c = ParseColor(text)) return *c;
        v.Fail(name, "expected a colour such as \"#ff8090a0\", found \"" + text + "\"");
    }
    if (type == "class") {
        if (!v.Has(name)) return json::object();
        DataReader members = v.Object(name);
        json out = json::object();
        // Members are converted by how their text looks, not by a declared type: "#ff0000" becomes
        // [1, 0, 0, 1] and "[1, 2]" an array. The inner v hides the reader of the same name.
        for (auto& [key, v] : members.Json().items()) {
            std::optional<json> colour = v.is_string() ? ParseColor(v.get<std::string>()) : std::nullopt;
            out[key] = colour ? *colour : v.is_string() ? Unpacked(v.get<std::string>()) : v;
        }
        return out;
    }
    v.Fail(name, "property type \"" + type + "\" is not read");
}

// `ownerName` is how messages name the owner: "Enemies/Spawn_1", "Enemies", "" for the map.
std::vector<Property> ReadProperties(const DataReader& owner, const std::string& ownerName) {
    std::vector<Property> out;
    if (!owner.Has("properties")) return out;
    for (const DataReader& p : owner.Array("properties")) {
        Property prop;
        prop.name = p.String("name");
        if (prop.name.empty()) p.Fail("name", "a property needs a name");
        std::string type = p.String("type", "string");
        // The value is wrapped in an object under the property's own name, so that a failed read
        // reports that name instead of "value". A property without a value reads as null.
        const json named = {{prop.name, p.Json().contains("value") ? p.Json()["value"] : json()}};
        prop.value = ReadValue(DataReader(named, p.File(), ownerName.empty() ? "properties" : ownerName), prop.name,
                               type);
        if (type == "class") {
            // Tiled drops the class name when it saves a map without its project: the
            // property's name, which the shipped maps keep equal to the class, stands in.
            prop.componentType = p.String("propertytype", "");
            if (prop.componentType.empty()) prop.componentType = prop.name;
        }
        out.push_back(std::move(prop));
    }
    return out;
}

// What a layer hands down to the objects below it: shape properties by name.
using Defaults = std::map<std::string, json>;

float NumberOf(const json& v, const DataReader& at, const std::string& name) {
    if (!v.is_number()) at.Fail(name, "expected a number");
    // The limits are checked as a double, before the narrowing to float could round or overflow
    // the number.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e6) at.Fail(name, "must be a number between -1e6 and 1e6");
    return static_cast<float>(d);
}

// Serves one map: the size fields and problems are filled by Build and not reset, so each map
// needs a builder of its own.
class MapBuilder {
public:
    MapBuilder(const json& map, std::string file) : map(map, file, ""), file(std::move(file)) {}

    // Failures in the settings read first are thrown out of Build rather than noted, because the
    // positions and sizes of all objects are computed from these numbers.
    std::unique_ptr<Node> Build(const std::string& defaultName) {
        if (map.String("type", "map") != "map") map.Fail("type", "must be \"map\"");
        if (map.String("orientation") != "orthogonal") map.Fail("orientation", "must be \"orthogonal\"");
        if (map.Bool("infinite", false)) map.Fail("infinite", "an infinite map has no size; make it fixed");
        width = map.Int("width");
        height = map.Int("height");
        tileWidth = map.Float("tilewidth");
        tileHeight = map.Float("tileheight");
        if (width <= 0) map.Fail("width", "must be above 0");
        if (height <= 0) map.Fail("height", "must be above 0");
        if (width > kMaxTiles) map.Fail("width", "must be at most " + std::to_string(kMaxTiles));
        if (height > kMaxTiles) map.Fail("height", "must be at most " + std::to_string(kMaxTiles));
        if (tileWidth <= 0) map.Fail("tilewidth", "must be above 0");
        if (tileHeight <= 0) map.Fail("tileheight", "must be above 0");

        auto root = std::make_unique<Node>(defaultName);
        // This call and the reading of the property list stand outside Keep: a bad map class or a
        // malformed property ends the whole build, while an unknown property name costs only
        // itself.
        AddClass(*root, map, "");
        for (const Property& p : ReadProperties(map, "")) {
            Keep([&] {
                if (!p.componentType.empty()) {
                    AddComponent(*root, p.componentType, p.value, "properties." + p.name);
                } else if (p.name == "name") {
                    if (!p.value.is_string() || p.value.get<std::string>().empty())
                        map.Fail("properties.name", "must be a non-empty string");
                    root->name = p.value.get<std::string>();
                } else {
                    map.Fail("properties." + p.name, "unknown map property");
                }
            });
        }
        // The map's own properties are not handed down; the top layers start with no defaults.
        Defaults none;
        for (const DataReader& layer : map.Array("layers")) Keep([&] { BuildLayer(*root, layer, none, ""); });
        return root;
    }

    // Every refused layer, object or property, in map order.
    std::vector<AssetError> problems;

private:
    // A refused part is left out and noted, so one reading finds every mistake of the map.
    template <class F>
    void Keep(F&& build) {
        // Only AssetError is caught. Nothing is rolled back: a layer refused halfway keeps its
        // node and whatever was already added to it, whereas an object is attached last and so is
        // left out whole.
        try {
            build();
        } catch (const AssetError& e) {
            problems.push_back(e);
        }
    }

    // The node at a layer's path below parent, made where missing.
    Node& NodeAt(Node& parent, const std::string& path, const DataReader& layer) {
        // Walks the path part by part. For "Enemies/Wave1" an existing Enemies child is entered
        // and Wave1 is added below it if missing, so layers with the same path share one node.
        Node* at = &parent;
        size_t start = 0;
        // The comparison includes the end so that a trailing slash is refused: for "A/" the second
        // round starts at 2, the size, and finds an empty part.
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (part.empty()) layer.Fail("name", "\"" + path + "\" has an empty part");
            Node* next = nullptr;
            for (const auto& c : at->Children())
                if (c->name == part) next = c.get();
            at = next ? next : at->AddChild(std::make_unique<Node>(part));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return *at;
    }

    // `above` is the path of the group layers above, for messages.
    void BuildLayer(Node& parent, const DataReader& layer, const Defaults& inherited, const std::string& above) {
        std::string type = layer.String("type");
        // Skipped before the name is checked, so these layers may be unnamed.
        if (type == "tilelayer" || type == "imagelayer") return;
        std::string name = layer.String("name");
        if (name.empty()) layer.Fail("name", "a layer needs a name: it becomes a node");
        const std::string path = above.empty() ? name : above + "/" + name;
        if (type != "objectgroup" && type != "group")
            DataReader(layer.Json(), file, path).Fail("type", "unknown layer type \"" + type + "\"");
        Node& node = NodeAt(parent, name, layer);
        AddClass(node, layer, path);
        // A copy, so what this layer sets overrides the inherited values for its own contents and
        // does not leak to its siblings.
        Defaults defaults = inherited;
        // ReadProperties runs outside the Keep below: a value that cannot be read drops the rest
        // of this layer, objects included, while an unknown name loses just that property.
        for (const Property& p : ReadProperties(layer, path)) {
            Keep([&] {
                if (!p.componentType.empty())
                    AddComponent(node, p.componentType, p.value, path + "." + p.name);
                else if (kShapeProperties.count(p.name))
                    defaults[p.name] = p.value;
                else
                    DataReader(layer.Json(), file, path)
                        .Fail(p.name, "unknown layer property (a layer takes " + ShapeList() + ")");
            });
        }
        if (type == "group") {
            if (layer.Has("layers"))
                for (const DataReader& sub : layer.Array("layers"))
                    Keep([&] { BuildLayer(node, sub, defaults, path); });
            return;
        }
        if (layer.Has("objects"))
            for (const DataReader& object : layer.Array("objects"))
                Keep([&] { BuildObject(node, object, defaults, path); });
    }

    // Sorts the object's properties first, then places the node, then adds components in the order
    // Collider, MeshRenderer, own class, class properties. The parent gets the node in the last
    // step, so a throw anywhere before leaves no trace of the object.
    void BuildObject(Node& parent, const DataReader& o, const Defaults& defaults, const std::string& layerName) {
        std::string name = o.String("name", "");
        // An unnamed object with id 7 becomes "Object_7", which also identifies it in messages.
        if (name.empty()) name = "Object_" + std::to_string(o.Int("id", 0));
        const std::string where = layerName + "/" + name;
        DataReader shapeAt(o.Json(), o.File(), where);  // names the object in messages about it
        // The presence of one of these keys marks the kind of object; only an explicit false is
        // let through.
        for (const char* shape : {"ellipse", "polygon", "polyline", "text", "gid"})
            if (o.Has(shape) && !(o.Json()[shape].is_boolean() && !o.Json()[shape].get<bool>()))
                shapeAt.Fail(shape, "only rectangles and points are read");
        const bool point = shapeAt.Bool("point", false);

        // Starts from the layer's values; the object's properties then overwrite them in file
        // order, the later one winning.
        std::map<std::string, json> shape = defaults;
        json fields = json::object();
        std::vector<Property> classProps;
        for (Property& p : ReadProperties(o, where)) {
            if (!p.componentType.empty()) {
                // A class may carry the object's own shape fields too (a spawn point's facing).
                for (const auto& key : kShapeProperties)
                    if (p.value.contains(key)) {
                        // The field is moved, not copied: the component of that class never sees a
                        // member named like a shape property.
                        shape[key] = p.value[key];
                        p.value.erase(key);
                    }
                classProps.push_back(std::move(p));
            } else if (kShapeProperties.count(p.name)) {
                shape[p.name] = p.value;
            } else {
                // Held back until the object's class is known, since these are the fields of that
                // component.
                fields[p.name] = p.value;
            }
        }
        // Gives null both for a missing key and for a null value, so callers handle the two alike.
        auto get = [&](const std::string& key) -> const json* {
            auto it = shape.find(key);
            return it == shape.end() || it->second.is_null() ? nullptr : &it->second;
        };

        auto node = std::make_unique<Node>(name);
        if (const json* t = get("tag")) {
            if (!t->is_string()) shapeAt.Fail("tag", "expected a string");
            node->tag = t->get<std::string>();
        }
        if (const json* l = get("layer")) {
            // A value that is not a string takes the same path as an unknown name: the index is -1
            // and the object is refused.
            int index = l->is_string() ? Layers::NameToLayer(l->get<std::string>()) : -1;
            if (index < 0) shapeAt.Fail("layer", "unknown layer " + l->dump());
            node->layer = index;
        }
        const float x = shapeAt.Float("x"), y = shapeAt.Float("y");
        const float rotation = shapeAt.Float("rotation", 0.0f);
        const float facing = get("facing") ? NumberOf(*get("facing"), shapeAt, "facing") : 0.0f;
        if (!std::isfinite(rotation) || !std::isfinite(facing)) shapeAt.Fail("rotation", "must be a finite number");
        if (!Near(x, width * tileWidth)) shapeAt.Fail("x", "lies far outside the map");
        if (!Near(y, height * tileHeight)) shapeAt.Fail("y", "lies far outside the map");
        if (point) {
            node->localPosition = ToWorld(x, y, 0.0f);
            // The two angles add up: a point rotated by 90 with a facing of 45 gets a yaw of 135.
            // A rectangle below uses its rotation alone.
            node->localYaw = rotation + facing;
        } else {
            const float w = shapeAt.Float("width"), h = shapeAt.Float("height");
            // Written as !(w > 0) so that NaN is refused too; the division and box sizes below
            // rely on positive values.
            if (!(w > 0) || !(h > 0))
                shapeAt.Fail("width", "a rectangle needs a width and a height above 0 (a point object for a spot)");
            if (!Near(w, width * tileWidth) || !Near(h, height * tileHeight))
                shapeAt.Fail("width", "the rectangle is far larger than the map");
            const float boxHeight = get("height") ? NumberOf(*get("height"), shapeAt, "height") : kDefaultHeight;
            const float bottom = get("bottom") ? NumberOf(*get("bottom"), shapeAt, "bottom") : 0.0f;
            if (!(boxHeight > 0)) shapeAt.Fail("height", "must be above 0");
            // Tiled turns a rectangle about its top-left corner, clockwise on screen.
            const float rad = rotation * 3.14159265358979f / 180.0f;
            // Turns the offset from corner to centre, with y pointing down. A 40 by 20 rectangle
            // at (100, 100) rotated by 90 has its centre at x = 100 - 10 = 90 and y = 100 + 20 =
            // 120.
            const float hx = w / 2, hy = h / 2;
            const float cx = x + hx * std::cos(rad) - hy * std::sin(rad);
            const float cy = y + hx * std::sin(rad) + hy * std::cos(rad);
            // The node sits at the centre of the box, so its height is halfway up: bottom 0 and
            // height 2 put it at 1.
            node->localPosition = ToWorld(cx, cy, bottom + boxHeight / 2);
            node->localYaw = rotation;
            // Pixels become world units at one unit per tile: 64 pixels with 32-pixel tiles are 2
            // units. The order is x, up, z.
            const json size = json::array({w / tileWidth, boxHeight, h / tileHeight});
            // Without the property a rectangle is solid; only an explicit false leaves out the
            // collider.
            const json* solid = get("solid");
            if (solid && !solid->is_boolean()) shapeAt.Fail("solid", "expected a boolean");
            if (!solid || solid->get<bool>())
                AddComponent(*node, "Collider", {{"shape", "Box"}, {"size", size}, {"isStatic", true}}, where);
            // A rectangle with no colour gets no mesh, and its sortOrder is then unused.
            if (const json* color = get("color")) {
                json mesh = {{"shape", "Box"}, {"size", size}, {"color", *color}};
                if (const json* order = get("sortOrder")) mesh["sortOrder"] = *order;
                AddComponent(*node, "MeshRenderer", mesh, where);
            }
        }
        // The loose fields go to this component, which is made even when there are none. Fields
        // without a class are refused, so a mistyped shape property is reported instead of
        // ignored.
        std::string cls = ClassOf(o);
        if (!cls.empty())
            AddComponent(*node, cls, fields, where);
        else if (!fields.empty())
            shapeAt.Fail(fields.begin().key(), "unknown property: give the object a class whose field it is");
        for (const Property& p : classProps) AddComponent(*node, p.componentType, p.value, where + "." + p.name);
        parent.AddChild(std::move(node));
    }

    // The limit is measured from the map's origin on both sides: a map 640 pixels wide accepts x
    // from -6400 to 6400. Infinity and NaN are refused.
    static bool Near(float v, float mapSize) { return std::isfinite(v) && std::abs(v) <= kMaxReach * mapSize; }

    // An object's class may stand under either key; "class" wins when both are filled.
    static std::string ClassOf(const DataReader& r) {
        std::string cls = r.String("class", "");
        return cls.empty() ? r.String("type", "") : cls;
    }

    // A layer's or the map's class; an object's is read with its fields.
    void AddClass(Node& node, const DataReader& r, const std::string& where) {
        // Only "class" is read here, unlike in ClassOf: on a layer or map, "type" holds its kind,
        // such as "objectgroup", and would be mistaken for a component.
        std::string cls = r.String("class", "");
        if (!cls.empty()) AddComponent(node, cls, json::object(), where.empty() ? "class" : where + ".class");
    }

    // Takes fields by value because "type" is written into them, replacing a member of that name.
    // The given where becomes the prefix of messages from the component's own reading.
    void AddComponent(Node& node, const std::string& type, json fields, const std::string& where) {
        fields["type"] = type;
        DataReader r(fields, file, where);
        node.AddComponent(ComponentRegistry::Create(type, r));
    }

    // Puts the map's centre at the world origin and flips y, which grows downward in Tiled, into
    // z. On a 20 by 10 map with 32-pixel tiles, pixel (0, 0) goes to x -10, z 5, and pixel (320,
    // 160) to x 0, z 0.
    Vec3 ToWorld(float x, float y, float up) const {
        return {x / tileWidth - width / 2.0f, up, height / 2.0f - y / tileHeight};
    }

    static std::string ShapeList() {
        std::string out;
        for (const auto& s : kShapeProperties) out += (out.empty() ? "" : ", ") + s;
        return out;
    }

    // Must stay declared above file: members are initialised in this order, and the reader takes
    // the constructor's file argument before std::move empties it.
    DataReader map;
    std::string file;
    // Map size in tiles and tile size in pixels. Build sets and checks them before any layer is
    // read, so ToWorld never divides by zero.
    int width = 0, height = 0;
    float tileWidth = 1, tileHeight = 1;
};

}  // namespace

std::unique_ptr<Node> BuildMap(const json& map, const std::string& file, const std::string& defaultName) {
    MapBuilder builder(map, file);
    std::unique_ptr<Node> root = builder.Build(defaultName);
    // Throwing here also frees the partial tree, so the caller gets a complete map or none.
    if (!builder.problems.empty()) throw builder.problems.front();
    return root;
}

std::unique_ptr<Node> BuildMapNotingAll(const json& map, const std::string& file, const std::string& defaultName,
                                        std::vector<AssetError>& problems) {
    MapBuilder builder(map, file);
    // Failures outside Keep, such as a bad map size, still throw from here, before anything is
    // added to the caller's list; the caller has to catch them.
    std::unique_ptr<Node> root = builder.Build(defaultName);
    problems.insert(problems.end(), builder.problems.begin(), builder.problems.end());
    return root;
}

}  // namespace engine::tiled
