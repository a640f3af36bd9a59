// The page runs on one thread (a build with threads would need cross-origin isolation, which a
// phone reaching the page over plain http on the local network does not get). Work that the
// engine hands to a thread, such as loading a scene in the background, is done at once on
// the caller's thread instead; its result is there when the caller next looks.
#include <pthread.h>

#include <map>

namespace {
std::map<pthread_t, void*> results;
pthread_t next_id = 1;
}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*), void* arg) {
    const pthread_t id = next_id++;
    *thread = id;
    results[id] = start(arg);
    return 0;
}

extern "C" int pthread_join(pthread_t thread, void** result) {
    auto it = results.find(thread);
    if (it == results.end()) return 3;  // ESRCH
    if (result) *result = it->second;
    results.erase(it);
    return 0;
}

extern "C" int pthread_detach(pthread_t thread) {
    results.erase(thread);
    return 0;
}
