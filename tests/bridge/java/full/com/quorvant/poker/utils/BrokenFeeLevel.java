package com.quorvant.poker.utils;

/** A fee level whose rate cannot be read. */
public final class BrokenFeeLevel {
    public int getRangeMin() { return 5; }

    public int getRangeMax() { return 6; }

    public float getRate() { throw new IllegalStateException("no rate"); }
}
