// Leak checking around the OpenGL driver. Mesa's drivers keep thread-local storage in libraries
// they load themselves, which the leak checker cannot walk safely at exit (it crashes reading
// it), so thread-local storage is left out of its roots for this test program.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
#endif
