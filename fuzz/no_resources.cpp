// The sanitizer build's test programs embed no resources: a lookup is reported as missing.
#include "core/KW_resource.h"

const KW_Blob KW_blobs[] = {{nullptr, nullptr, 0}};
