#pragma once
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;

struct InstantiateOptions {
    GameObject* parent = nullptr;
    // Keep the copy's world position when it has a parent (else its local layout is kept).
    bool keepWorld = false;
    // Keep the data's root name instead of "<name>(Clone)".
    bool keepName = false;
    std::optional<Vec3> localPosition;
    std::optional<Vec3> localScale;
};

// Object templates: JSON trees of objects with their rect data, components and field values (see
// docs/templates.md). Instantiation builds the whole tree first, resolves references, then runs
// Awake/OnEnable for the active objects, all before it returns.
class Templates {
public:
    // `source` names the template in log lines. Returns null (and logs) for data that is not a template.
    static GameObject* Instantiate(const Json& data, const std::string& source, const InstantiateOptions& opt = {});
    // Parses text first; a parse error is logged and gives null.
    static GameObject* InstantiateText(std::string_view text, const std::string& source,
                                       const InstantiateOptions& opt = {});
    // Deep copy of a live object: references inside the copy point into the copy, others stay.
    static GameObject* Clone(GameObject* original, const InstantiateOptions& opt = {});
    // The live object as template data (registered fields only).
    static Json Serialize(const GameObject* obj);
};

} // namespace engine
