/*
 * Defines the shared generator, which starts from state 1 until seeded.
 */
#include "Random.h"

RandomGenerator theRandom;
