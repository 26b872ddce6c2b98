package com.quorvant.poker.utils;

/** One buy-in fee level as the host lists them; rangeMax -1 has no upper bound. */
public final class FeeLevel {
    private final int rangeMin;
    private final int rangeMax;
    private final float rate;

    public FeeLevel(int rangeMin, int rangeMax, float rate) {
        this.rangeMin = rangeMin;
        this.rangeMax = rangeMax;
        this.rate = rate;
    }

    public int getRangeMin() { return rangeMin; }

    public int getRangeMax() { return rangeMax; }

    public float getRate() { return rate; }
}
