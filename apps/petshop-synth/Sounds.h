#pragma once

#include "Track.h"

namespace Synth
{
// The game's short sounds, each a one-shot track.
class Sounds
{
public:
    // A soft tick for every button.
    static Track ButtonClick(int sampleRate);
    // A two-note coin for a collected price tag. The game plays it at twice the speed (an octave up, half as long),
    // so it is written an octave low and twice as long.
    static Track Collect(int sampleRate);
    // A cash register's drawer and bell when a cashier takes an order.
    static Track TakeOrder(int sampleRate);
    // A rising bell sparkle for a pet made perfect.
    static Track PerfectProduce(int sampleRate);
    // A magic poof for a pet made at once.
    static Track InstantProduce(int sampleRate);
    // A brass fanfare for a newly opened shop.
    static Track Open(int sampleRate);
};
} // namespace Synth
