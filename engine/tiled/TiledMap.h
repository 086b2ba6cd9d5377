#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/core/Node.h"

namespace engine::tiled {

// Builds the node tree of a map saved by the Tiled editor in its JSON format (.tmj).
//
// Geometry: one tile is one world unit and the map's centre is the world origin; Tiled's x is
// world +x and Tiled's y (downwards) is world -z, so "up" on the map is up the screen.
//
// Tree: the map is one root node, named by the map's "name" property (else the file's stem).
// Each object or group layer is a node named by the layer; a "/" in a layer name is a path
// ("Walls/Around" is Around under Walls, one Walls shared by every layer that names it). Each
// object is a child node of its layer, named by the object. Tile and image layers are not read.
//
// Objects: a point is a node at the point, turned by its "facing" property (degrees clockwise
// from up the screen). A rectangle is a node at its centre, turned by the object's rotation,
// with a static box collider of the rectangle's size and "height" tall standing on "bottom";
// with a "color" it also gets a box mesh renderer of the same size (and "sortOrder"). Other
// shapes are refused.
//
// Properties with a meaning of their own, on an object or as defaults on any layer above it:
//   tag (string), layer (string: an engine layer name), height (float > 0, default 2),
//   bottom (float, default 0), color (color), sortOrder (int), solid (bool, default true:
//   rectangles get a collider), facing (float).
//
// Components: the class (Tiled's "type" or "class") of an object, a layer or the map names a
// component added to its node; an object's other properties are that component's fields. A
// property whose type is a custom class adds a component of that class (of the property's name
// when the map was saved without its project), its members the fields
// (on an object, members named like the properties above shape the object instead).
// Colours become [r, g, b, a] (each 0..1).
//
// Every problem is an AssetError naming the file, the object or layer by its path in the map
// ("Enemies/Spawn_1.facing") and the problem. BuildMap throws the first one; the whole map is
// still read, so the first is the same one the checker lists first.
std::unique_ptr<Node> BuildMap(const nlohmann::json& map, const std::string& file, const std::string& defaultName);
// For the level checker: reads past every refused layer, object or property (leaving it out),
// appends each problem to `problems` and returns what could be built. A map that cannot be read
// at all (not a fixed orthogonal map) still throws.
std::unique_ptr<Node> BuildMapNotingAll(const nlohmann::json& map, const std::string& file,
                                        const std::string& defaultName, std::vector<AssetError>& problems);

}  // namespace engine::tiled
