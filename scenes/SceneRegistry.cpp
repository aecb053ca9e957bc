// Registers every scene builder with the engine's scene manager.
namespace netkick::scenes {
void RegisterAllScenes() {}
}
