// A function whose frame spans many pages, built with the program's own
// options: hardening/check looks in it for the page probes that keep a
// frame from jumping over the guard page below the stack (stack clash),
// whatever frames the program's own functions happen to have.
extern "C" void large_frame(void (*use)(char*));

void large_frame(void (*use)(char*)) {
  char pages[16 * 4096];
  use(pages);
}
