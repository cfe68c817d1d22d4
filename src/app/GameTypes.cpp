// Game-side registration entry; each game area adds its types from its own list.
namespace vellmark {
void RegisterGameTypes() {}
} // namespace vellmark
