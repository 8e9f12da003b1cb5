#pragma once

// Included by every source that computes: the printed digits depend on IEEE arithmetic done
// one rounding at a time, which -ffast-math and -Ofast give up.
#if defined(__FAST_MATH__)
#error "The printed digits depend on exact IEEE arithmetic: build without -ffast-math or -Ofast."
#endif
