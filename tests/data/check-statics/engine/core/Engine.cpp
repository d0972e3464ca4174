// Allowed: the engine of this run.
namespace eng {
namespace {
Engine* gCurrent = nullptr;
}  // namespace
}  // namespace eng
