#pragma once
// A widget that reaches up into the hero: the folder check must refuse it.
#include "hero/HeroController.h"
