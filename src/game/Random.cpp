/*
 * Holds the single generator that RandomRange draws from.
 */
#include "game/Random.h"

// Unseeded, its state is 1 and the first draw gives 41.
RandomGenerator theRandom;
