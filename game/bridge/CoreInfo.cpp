// Identifies the native core when the app (or the host) loads it.
extern "C" __attribute__((visibility("default"))) const char* shmupCoreName() {
    return "shmup native core";
}
