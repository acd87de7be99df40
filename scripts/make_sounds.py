#!/usr/bin/env python3
"""Makes the game's sounds, one OGG per clip, into assets/sounds/.

Effects are synthesised with sox from the recipes below; music is written as
ABC in assets/sounds/src/ and rendered with abc2midi and fluidsynth through
the General MIDI sound font of the fluid-soundfont-gm package. Every clip is
normalised with headroom (effects peak at -6 dBFS, music at -10 dBFS), so
music and effects playing together do not clip.

The OGGs are checked in. assets/sounds/SOURCES holds a digest of what made
them (this script and the ABC files); with --if-changed nothing is made while
that digest still matches, which is how the build calls it.

usage: scripts/make_sounds.py [--if-changed]
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "sounds")
SRC = os.path.join(OUT, "src")
STAMP = os.path.join(OUT, "SOURCES")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = "44100"

EFFECT_PEAK_DB = "-6"
MUSIC_PEAK_DB = "-10"


def tone(dur, wave, freq, *effects):
    """One synthesised piece: sox synth arguments then its effects."""
    return ["synth", str(dur), wave, str(freq)] + [str(e) for e in effects]


def notes(wave, seq, gap=0.0, tail=0.0):
    """A tune of (frequency, seconds) notes, each plucked and fading out."""
    parts = []
    for f, d in seq:
        parts.append(tone(d + tail, wave, f, "fade", "0", d + tail, d + tail - 0.005))
        if gap:
            parts.append(["synth", str(gap), "sine", "0", "vol", "0"])
    return parts


# Musical notes used by the jingles (Hz).
C5, D5, E5, F5, G5, A5, B5 = 523.3, 587.3, 659.3, 698.5, 784.0, 880.0, 987.8
C6, E6, G6 = 1046.5, 1318.5, 1568.0
A4, G4, E4, C4 = 440.0, 392.0, 329.6, 261.6

# name: a list of pieces played one after another (each a sox synth + effects)
EFFECTS = {
    # taps and popups
    "Click": [tone(0.06, "sine", "1500-900", "fade", "0", "0.06", "0.05", "vol", "0.8")],
    "soundSelect": notes("sine", [(E5 * 2, 0.05), (G5 * 2, 0.08)]),
    "backAC": notes("sine", [(G5 * 2, 0.05), (D5 * 2, 0.08)]),
    "soundPopMsg": [tone(0.09, "sine", "500-1100", "fade", "0", "0.09", "0.06")],
    "PopupOpenAC": [tone(0.16, "triangle", "400-900", "fade", "0.01", "0.16", "0.1")],
    "PopupCloseAC": [tone(0.16, "triangle", "900-400", "fade", "0.01", "0.16", "0.1")],
    # money and items
    "soundCoin": notes("square", [(B5, 0.06), (E6, 0.22)], tail=0.02),
    "soundPurchaseInCoin": notes("square", [(B5, 0.05), (E6, 0.1), (B5 * 2, 0.2)]),
    "soundPurchaseInJewel": notes("sine", [(E6, 0.06), (G6, 0.06), (E6 * 2, 0.3)]),
    "soundPurchaseInCash": notes("pluck", [(C5, 0.08), (E5, 0.08), (G5, 0.08), (C6, 0.35)]),
    "soundCollectItem": notes("triangle", [(C6, 0.05), (E6, 0.05), (G6, 0.12)]),
    "soundAddItem": [tone(0.12, "sine", "700-300", "fade", "0", "0.12", "0.08")],
    "soundPick": notes("pluck", [(A5, 0.12)]),
    "soundPickUp": [tone(0.18, "sine", "350-900", "fade", "0", "0.18", "0.1")],
    "soundPutDown": [tone(0.14, "sine", "160-90", "fade", "0", "0.14", "0.1"),
                     tone(0.06, "brownnoise", "", "fade", "0", "0.06", "0.05", "vol", "0.5")],
    "soundReturn": [tone(0.22, "sine", "900-350", "fade", "0", "0.22", "0.12")],
    "soundThrowAway": [tone(0.45, "pinknoise", "", "highpass", "1500", "fade", "0.05", "0.45", "0.3")],
    # kitchen and household
    "soundPourFill": [tone(1.2, "pinknoise", "", "bandpass", "900", "2q", "tremolo", "9", "40",
                           "fade", "0.1", "1.2", "0.3")],
    "soundBoiling1": [tone(2.0, "brownnoise", "", "lowpass", "600", "tremolo", "6", "70",
                           "fade", "0.2", "2.0", "0.4")],
    "soundBoiling2": [tone(2.0, "brownnoise", "", "lowpass", "800", "tremolo", "11", "80",
                           "fade", "0.2", "2.0", "0.4")],
    "soundTurnOn": [tone(0.04, "square", "1200", "fade", "0", "0.04", "0.03"),
                    tone(0.6, "sine", "110", "fade", "0.05", "0.6", "0.3", "vol", "0.6")],
    "soundAddSoup": [tone(0.5, "pinknoise", "", "lowpass", "1200", "fade", "0.01", "0.5", "0.4")],
    "soundAddSoup2": [tone(0.7, "brownnoise", "", "lowpass", "900", "tremolo", "14", "50",
                           "fade", "0.01", "0.7", "0.5")],
    "soundCloseLid": [tone(0.35, "sine", "820", "synth", "0.35", "sine", "amod", "1230",
                           "fade", "0", "0.35", "0.33")],
    "soundMixing": [tone(1.4, "pinknoise", "", "bandpass", "600", "3q", "tremolo", "4", "60",
                         "fade", "0.1", "1.4", "0.3")],
    "soundSpread": [tone(0.5, "whitenoise", "", "bandpass", "2500", "3q", "fade", "0.1", "0.5", "0.3")],
    "soundSwoosh": [tone(0.35, "pinknoise", "", "sinc", "800-4000", "fade", "0.08", "0.35", "0.2")],
    "soundSoak": [tone(1.0, "brownnoise", "", "lowpass", "400", "fade", "0.2", "1.0", "0.5")],
    "soundFrying": [tone(1.6, "whitenoise", "", "highpass", "3000", "tremolo", "23", "90",
                         "fade", "0.1", "1.6", "0.4", "vol", "0.7")],
    "soundSqueeze": [tone(0.4, "sine", "300-700", "tremolo", "30", "60", "fade", "0.02", "0.4", "0.1")],
    # results
    "soundSuccess": notes("pluck", [(C5, 0.1), (E5, 0.1), (G5, 0.25)]),
    "soundSuccess2": notes("pluck", [(G4, 0.08), (C5, 0.08), (E5, 0.08), (G5, 0.3)]),
    "soundSuccess3": notes("triangle", [(C5, 0.1), (G5, 0.1), (C6, 0.35)], tail=0.05),
    "soundFail": notes("triangle", [(E5, 0.16), (C5, 0.16), (A4, 0.4)], tail=0.04),
    "clearAC": notes("square", [(G4, 0.1), (C5, 0.1), (E5, 0.1), (G5, 0.2), (E5, 0.1), (G5, 0.45)],
                     tail=0.02),
    # the reward jingle
    "Reward": notes("pluck", [(C5, 0.09), (E5, 0.09), (G5, 0.09), (C6, 0.12), (G5, 0.09), (C6, 0.5)],
                    tail=0.1),
}

MUSIC = ["MainBGM", "GameBGM", "BonusBGM"]


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def digest():
    h = hashlib.sha256()
    with open(os.path.abspath(__file__), "rb") as f:
        h.update(f.read())
    for name in sorted(os.listdir(SRC)):
        if name.endswith(".abc"):
            h.update(name.encode())
            with open(os.path.join(SRC, name), "rb") as f:
                h.update(f.read())
    return h.hexdigest()


def outputs_present():
    return all(os.path.exists(os.path.join(OUT, n + ".ogg")) for n in list(EFFECTS) + MUSIC)


def make_effect(name, pieces, tmp):
    files = []
    for i, p in enumerate(pieces):
        f = os.path.join(tmp, "%s-%d.wav" % (name, i))
        # "synth DUR WAVE ''" means noise without a frequency
        args = [a for a in p if a != ""]
        run(["sox", "-n", "-r", RATE, "-c", "1", "-b", "16", f] + args)
        files.append(f)
    joined = os.path.join(tmp, name + ".wav")
    run(["sox"] + files + [joined] if len(files) > 1 else ["cp", files[0], joined])
    run(["sox", joined, "-C", "4", "-c", "2", os.path.join(OUT, name + ".ogg"), "norm", EFFECT_PEAK_DB])


def make_music(name, tmp):
    mid = os.path.join(tmp, name + ".mid")
    wav = os.path.join(tmp, name + ".wav")
    run(["abc2midi", os.path.join(SRC, name + ".abc"), "-o", mid])
    run(["fluidsynth", "-ni", "-g", "0.5", "-r", RATE, "-F", wav, SOUND_FONT, mid])
    # trim the sound font's ringing tail so the loop comes round in time
    run(["sox", wav, "-C", "3", os.path.join(OUT, name + ".ogg"), "reverse", "silence", "1", "0.05", "0.3%",
         "reverse", "norm", MUSIC_PEAK_DB, "fade", "0.02"])


def main():
    only_if_changed = "--if-changed" in sys.argv[1:]
    want = digest()
    if only_if_changed and outputs_present() and os.path.exists(STAMP):
        with open(STAMP) as f:
            if f.read().strip() == want:
                return 0
    missing = [t for t in ("sox", "abc2midi", "fluidsynth") if not shutil.which(t)]
    if missing or not os.path.exists(SOUND_FONT):
        print("make_sounds.py: the sounds' sources changed but %s missing; install sox, libsox-fmt-base, "
              "abcmidi, fluidsynth and fluid-soundfont-gm (scripts/deps.sh does)" %
              (", ".join(missing) + " is" if missing else SOUND_FONT + " is"), file=sys.stderr)
        return 1
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, pieces in EFFECTS.items():
            make_effect(name, pieces, tmp)
        for name in MUSIC:
            make_music(name, tmp)
    with open(STAMP, "w") as f:
        f.write(want + "\n")
    print("made %d sounds into %s" % (len(EFFECTS) + len(MUSIC), OUT))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except subprocess.CalledProcessError as e:
        print("make_sounds.py: %s failed: %s" % (" ".join(e.cmd), e.stderr.decode(errors="replace")),
              file=sys.stderr)
        sys.exit(1)
