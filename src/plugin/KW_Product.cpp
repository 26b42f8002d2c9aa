/*
 * Defines the product's names; the static_assert keeps PRODUCT, with its closing zero, within the
 * 64 bytes hosts give it.
 */
#include "plugin/KW_Product.h"

const char KW_Product::EFFECT_NAME[] = "3-rd order Butterworth low-pass";
const char KW_Product::VENDOR[] = "www.tembrix.example";
const char KW_Product::PRODUCT[] = "www.tembrix.example 3-rd order Butterworth low-pass";
static_assert(sizeof KW_Product::PRODUCT <= 64, "hosts give the product text 64 bytes");
