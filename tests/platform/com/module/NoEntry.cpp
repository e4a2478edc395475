// A loadable module without the server's entry point.
extern "C" __attribute__((visibility("default"))) int ComTestNothingHere()
{
    return 0;
}
