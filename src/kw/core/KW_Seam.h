// Tests reach the private state of a class through their own specialisation of KW_Seam<Class>, which the
// class names as a friend. The product defines no specialisation.
#pragma once

template <class T>
struct KW_Seam;
