// Marks objects that another object creates and destroys (a delay line's groups and taps): commands may
// name them, but "-delete" refuses them, since their owner would go on using them.
#pragma once

struct KW_Owned {};
