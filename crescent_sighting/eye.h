// The eye's threshold for the crescent against the twilight sky, by the
// naked eye and through 7x50 binoculars, and the chance of a sighting from
// the margin over it.
//
// threshold_illuminance
//   Given:   the sky's brightness around the target, nanolamberts
//   Returns: the least illuminance of a source the eye just sees there,
//            foot-candles: c1 (1 + sqrt(c2 B))^2, with c1 = 10^-9.8 and
//            c2 = 10^-1.9 for the night eye (B below 1500 nL) and
//            c1 = 10^-8.35, c2 = 10^-5.9 for the day eye, Hecht's fit to
//            the laboratory thresholds as Schaefer takes it.
//   Notes:   the crescent is thinner than the eye resolves (its width a few
//            seconds of arc to a minute), so its light is taken whole as a
//            point source's: the thresholds were measured on small sources
//            for which only the total light counts (Ricco's law).
//
// magnitude_of_illuminance, illuminance_of_magnitude
//   m = -16.57 - 2.5 log10(I), I in foot-candles.
//
// eye_pupil_mm
//   The pupil's diameter for the sky's brightness, Moon and Spencer's
//   4.9 - 3 tanh(0.4 log10 L), L in candelas per square metre
//   (1 cd/m^2 = 3.1416e5 nL).
//
// limiting_magnitude
//   Given:   the sky's brightness (nL), Optics (none for the naked eye)
//   Returns: the faintest magnitude seen outside the air (extinction is
//            the caller's), for a point source: the naked eye's threshold,
//            or through binoculars of aperture D and magnification M the
//            threshold at the sky seen in them, t B min(1, (D / (M p))^2),
//            brightened by the light gain t min(D / p, M)^2, p the pupil
//            at that sky.
//
// sighting_probability
//   Given:   margin, magnitudes (the limit less the crescent's magnitude:
//            positive, the crescent is over the threshold)
//   Returns: the share of normal observers who see it, the normal
//            distribution's Phi(margin / sigma), sigma kObserverSpread.
//
//   Reference: B. E. Schaefer, Telescopic limiting magnitudes, PASP 102
//            (1990) 212-229 (the thresholds, eqs. 2-4, and the gain and
//            darkening of the sky through an instrument, eqs. 5-14);
//            B. E. Schaefer, Astronomy and the limits of vision, Vistas in
//            Astronomy 36 (1993) 311-361 (the spread of limits among normal
//            observers, a few tenths to a half magnitude); P. Moon and
//            D. E. Spencer, On the Stiles-Crawford effect, JOSA 34 (1944)
//            319-329 (the pupil); S. Hecht, Brightness, visual acuity and
//            colour blindness, Documenta Ophthalmologica 3 (1949) / JOSA 37
//            (1947) 59 (the threshold's form).
//   Assumed where no paper gives one number: the observers' spread sigma
//            of 0.5 magnitude, the upper end of the spread Schaefer reports
//            (the records of one observer vary less, those of a crowd of
//            ordinary observers more); the binoculars' transmission of 0.8.
#pragma once

namespace vorella::crescent_sighting {

// Where the night eye gives way to the day eye, nanolamberts.
inline constexpr double kDayEyeFrom = 1500;
// The spread of thresholds among normal observers, magnitudes.
inline constexpr double kObserverSpread = 0.5;

struct Optics {
    double aperture_mm = 0;
    double magnification = 1;
    double transmission = 1;
};

inline constexpr Optics kNakedEye{};
inline constexpr Optics kBinoculars7x50{.aperture_mm = 50, .magnification = 7, .transmission = 0.8};

double threshold_illuminance(double sky_nanolamberts);

double magnitude_of_illuminance(double foot_candles);
double illuminance_of_magnitude(double magnitude);

double eye_pupil_mm(double sky_nanolamberts);

double limiting_magnitude(double sky_nanolamberts, const Optics& optics);

double sighting_probability(double margin_magnitudes);

}  // namespace vorella::crescent_sighting
