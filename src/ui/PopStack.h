#pragma once
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

class PopBase;

// What the pop stack and the bag-pop stack share: open pops by object name and in opening order, held
// by weak handle so that a pop destroyed elsewhere simply drops out.
namespace PopStack {
using Registry = std::map<std::string, engine::Ref<PopBase>>;
using Opened = std::vector<engine::Ref<PopBase>>;

// The live open pops, oldest first.
[[nodiscard]] std::vector<PopBase*> Live(const Opened& opened);
[[nodiscard]] PopBase* Find(const Registry& registry, const std::string& name);
[[nodiscard]] bool IsListed(const Opened& opened, const PopBase* pop);
// Drops the pop, and every destroyed one, from both.
void Forget(Opened& opened, Registry& registry, const PopBase* pop);
// Close() on every open pop, oldest first, then both are emptied.
void CloseAll(Opened& opened, Registry& registry);
// Destroys every open pop's object, then both are emptied.
void DestroyAll(Opened& opened, Registry& registry);
} // namespace PopStack
