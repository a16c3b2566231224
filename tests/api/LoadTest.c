/* A C99 host that loads the library at run time: LoadTest LIBRARY */
#include <dlfcn.h>
#include <quellbrin/quellbrin.h>
#include <stdio.h>

int main(int argc, char** argv) {
    void* const library = argc == 2 ? dlopen(argv[1], RTLD_NOW | RTLD_LOCAL) : NULL;
    int (*isNotBlockingHost)(const char*) = NULL;
    if (library) *(void**)&isNotBlockingHost = dlsym(library, "IsNotBlockingHost");
    if (!isNotBlockingHost) {
        fprintf(stderr, "%s\n", argc == 2 ? dlerror() : "Which library?");
        return 1;
    }
    if (!isNotBlockingHost("quellbrin.example")) return 1;
    return dlclose(library);
}
