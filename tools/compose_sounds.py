#!/usr/bin/env python3
"""Writes the game's sound parameter files under assets/audio/ (effects, the four weeks of day
layers, the save theme, the title music and the ambience loops).

The files are ordinary clip files (see assets/audio/README.md) and may be edited by hand; this
script is how the set was first made and keeps the music's week structure in one place: each
week is one piece in its own key and tempo, written as seven layers that add parts day by day
(same length and tempo, so they stay in step when the day changes). Run it from the repository
root: python3 tools/compose_sounds.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")


def write(name, data):
    path = os.path.join(ROOT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------------------------------------
# Effects: one voice each, short envelopes. Levels: effects peak about 0.3-0.5 so they sit above
# the music (-1 dB at full, 0.6 by default) and the ambience, and several together stay below
# full scale.

def snd(wave, freq, dur, **kw):
    d = {"wave": wave, "frequency": freq, "duration": dur}
    d.update(kw)
    return d


SFX = {
    # Run controller
    "sfx/week_start": snd("square", 220, 0.9, duty=0.25, attack=0.01, decay=0.3, sustain=0.5, release=0.4,
                          volume=0.32, arpeggio={"steps": [0, 7, 12, 15, 12, 19], "step_time": 0.12}),
    "sfx/announcer_game_over": snd("square", 196, 1.4, duty=0.5, attack=0.02, decay=0.5, sustain=0.4,
                                   release=0.6, volume=0.3, frequency_end=98,
                                   arpeggio={"steps": [0, -1, -5, -12], "step_time": 0.3},
                                   vibrato={"depth": 0.3, "rate": 6}),
    "sfx/skip_turn": snd("triangle", 520, 0.14, attack=0.005, decay=0.08, sustain=0.3, release=0.04,
                         volume=0.3, frequency_end=390),
    "sfx/heartbeat": snd("sine", 62, 0.9, attack=0.004, decay=0.1, sustain=0.0, volume=0.55, frequency_end=45,
                         repeat={"count": 2, "interval": 0.22}),
    # Items
    "sfx/items/health_used": snd("square", 523, 0.36, duty=0.25, attack=0.005, decay=0.1, sustain=0.6,
                                 release=0.12, volume=0.3, arpeggio={"steps": [0, 4, 7, 12], "step_time": 0.07}),
    "sfx/items/ammo_used": snd("noise", 2400, 0.22, attack=0.002, decay=0.05, sustain=0.2, release=0.06,
                               volume=0.35, seed=21, repeat={"count": 3, "interval": 0.07}),
    "sfx/items/upgrade_used": snd("square", 392, 0.5, duty=0.125, attack=0.005, decay=0.15, sustain=0.6,
                                  release=0.15, volume=0.3, arpeggio={"steps": [0, 4, 7, 11, 12, 16], "step_time": 0.06}),
    "sfx/items/gascan_used": snd("noise", 700, 0.4, attack=0.02, decay=0.2, sustain=0.3, release=0.15,
                                 volume=0.35, frequency_end=200, seed=8),
    "sfx/items/itembox_open": snd("square", 180, 0.25, duty=0.5, attack=0.002, decay=0.12, sustain=0.2,
                                  release=0.08, volume=0.3, frequency_end=330),
    "sfx/items/car_drive": snd("saw", 70, 1.2, attack=0.05, decay=0.4, sustain=0.6, release=0.5,
                               volume=0.3, frequency_end=160, vibrato={"depth": 0.5, "rate": 18}),
    "sfx/items/prompt_open": snd("triangle", 660, 0.12, attack=0.004, decay=0.05, sustain=0.5, release=0.04,
                                 volume=0.3, arpeggio={"steps": [0, 7], "step_time": 0.05}),
    "sfx/items/prompt_close": snd("triangle", 660, 0.12, attack=0.004, decay=0.05, sustain=0.5, release=0.04,
                                  volume=0.3, arpeggio={"steps": [7, 0], "step_time": 0.05}),
    "sfx/items/car_engine": snd("square", 55, 1.0, duty=0.3, attack=0.0, sustain=1.0, volume=0.14,
                                vibrato={"depth": 0.4, "rate": 24}),
    # Menus and screens
    "sfx/ui/menu_open": snd("square", 440, 0.16, duty=0.25, attack=0.003, decay=0.06, sustain=0.4, release=0.05,
                            volume=0.25, frequency_end=880),
    "sfx/ui/menu_close": snd("square", 880, 0.16, duty=0.25, attack=0.003, decay=0.06, sustain=0.4, release=0.05,
                             volume=0.25, frequency_end=440),
    "sfx/ui/stats_label": snd("square", 1200, 0.05, duty=0.25, attack=0.002, decay=0.03, sustain=0.0, volume=0.22),
    "sfx/ui/stats_finished": snd("square", 523, 0.6, duty=0.25, attack=0.005, decay=0.2, sustain=0.5, release=0.25,
                                 volume=0.3, arpeggio={"steps": [0, 4, 7, 12, 16, 19, 24], "step_time": 0.06}),
    "sfx/ui/stats_tick": snd("square", 1800, 0.025, duty=0.5, attack=0.001, decay=0.02, sustain=0.0, volume=0.2),
    "sfx/ui/type_key": snd("noise", 5000, 0.03, attack=0.001, decay=0.02, sustain=0.0, volume=0.25, seed=31),
    "sfx/ui/type_space": snd("noise", 2200, 0.045, attack=0.001, decay=0.03, sustain=0.0, volume=0.28, seed=32),
    "sfx/ui/type_end": snd("square", 988, 0.18, duty=0.5, attack=0.002, decay=0.1, sustain=0.0, release=0.05,
                           volume=0.22),
    "sfx/ui/cutscene_page": snd("noise", 1800, 0.28, attack=0.03, decay=0.15, sustain=0.1, release=0.08,
                                volume=0.3, frequency_end=4500, seed=41),
    "sfx/ui/tutorial_page": snd("noise", 2400, 0.22, attack=0.02, decay=0.12, sustain=0.1, release=0.06,
                                volume=0.28, frequency_end=5200, seed=42),
    "sfx/ui/title_announcer": snd("square", 130, 1.1, duty=0.5, attack=0.01, decay=0.3, sustain=0.5,
                                  release=0.4, volume=0.32, arpeggio={"steps": [0, 12, 7, 19], "step_time": 0.16},
                                  vibrato={"depth": 0.2, "rate": 5}),
}

# Players: the three classes share a shape, differ in pitch (the survivor lightest, the
# assault heaviest).
for cls, p in (("survivor", 1.0), ("assault", 0.8), ("hunter", 1.12)):
    SFX[f"sfx/players/{cls}_step_1"] = snd("noise", 900 * p, 0.07, attack=0.002, decay=0.05, sustain=0.0,
                                            volume=0.45, frequency_end=250 * p, seed=101)
    SFX[f"sfx/players/{cls}_step_2"] = snd("noise", 820 * p, 0.07, attack=0.002, decay=0.05, sustain=0.0,
                                            volume=0.45, frequency_end=230 * p, seed=102)
    SFX[f"sfx/players/{cls}_knife"] = snd("noise", 2500 * p, 0.14, attack=0.01, decay=0.1, sustain=0.0,
                                          volume=0.42, frequency_end=7000 * p, seed=103)
    SFX[f"sfx/players/{cls}_hurt"] = snd("square", 160 * p, 0.22, duty=0.5, attack=0.002, decay=0.15,
                                         sustain=0.2, release=0.05, volume=0.42, frequency_end=70 * p)
    SFX[f"sfx/players/{cls}_death"] = snd("square", 220 * p, 0.9, duty=0.5, attack=0.005, decay=0.4,
                                          sustain=0.4, release=0.4, volume=0.38, frequency_end=40 * p,
                                          vibrato={"depth": 0.6, "rate": 9})
    SFX[f"sfx/players/{cls}_heal"] = snd("triangle", 587 * p, 0.4, attack=0.01, decay=0.15, sustain=0.5,
                                         release=0.15, volume=0.4, arpeggio={"steps": [0, 5, 9, 12], "step_time": 0.08})

# Enemies: each kind its own voice; the alert is a rising two-note call.
ENEMIES = {
    "bug": dict(wave="square", duty=0.125, base=900, step=3200),
    "zombie": dict(wave="saw", duty=0.5, base=110, step=500),
    "imp": dict(wave="square", duty=0.25, base=600, step=2600),
    "skelly": dict(wave="triangle", duty=0.5, base=420, step=4200),
    "bloater": dict(wave="square", duty=0.5, base=75, step=300),
}
for index, (kind, e) in enumerate(ENEMIES.items()):
    b, w, duty = e["base"], e["wave"], e["duty"]
    SFX[f"sfx/enemies/{kind}_step"] = snd("noise", e["step"], 0.06, attack=0.002, decay=0.04, sustain=0.0,
                                          volume=0.4, frequency_end=e["step"] * 0.4, seed=301 + index)
    SFX[f"sfx/enemies/{kind}_attack"] = snd(w, b * 1.5, 0.18, duty=duty, attack=0.003, decay=0.1, sustain=0.2,
                                            release=0.05, volume=0.38, frequency_end=b * 0.7)
    SFX[f"sfx/enemies/{kind}_hurt"] = snd(w, b * 2, 0.15, duty=duty, attack=0.002, decay=0.08, sustain=0.3,
                                          release=0.05, volume=0.36, frequency_end=b * 1.2,
                                          vibrato={"depth": 1.0, "rate": 30})
    SFX[f"sfx/enemies/{kind}_death"] = snd(w, b * 1.2, 0.5, duty=duty, attack=0.004, decay=0.25, sustain=0.3,
                                           release=0.2, volume=0.36, frequency_end=b * 0.3,
                                           vibrato={"depth": 0.8, "rate": 12})
    SFX[f"sfx/enemies/{kind}_alert"] = snd(w, b * 2, 0.3, duty=duty, attack=0.004, decay=0.05, sustain=0.7,
                                           release=0.08, volume=0.34,
                                           arpeggio={"steps": [0, 0, 7, 7], "step_time": 0.075})

# Weapons: a shot is loud with a noise tail, the empty click dry.
WEAPONS = {"revolver": (3000, 0.35), "shotgun": (1600, 0.55), "rifle": (4200, 0.45)}
for gun, (bright, tail) in WEAPONS.items():
    SFX[f"sfx/weapons/{gun}_fire"] = snd("noise", bright, tail, attack=0.001, decay=0.05, sustain=0.35,
                                         release=tail - 0.06, volume=0.55, frequency_end=bright * 0.15, seed=201)
    SFX[f"sfx/weapons/{gun}_aim"] = snd("square", 1400, 0.06, duty=0.25, attack=0.001, decay=0.04, sustain=0.0,
                                        volume=0.25, repeat={"count": 2, "interval": 0.05})
    SFX[f"sfx/weapons/{gun}_empty"] = snd("noise", 6000, 0.03, attack=0.0005, decay=0.02, sustain=0.0,
                                          volume=0.4, seed=202)
    SFX[f"sfx/weapons/{gun}_reload"] = snd("noise", 1800, 0.12, attack=0.002, decay=0.06, sustain=0.1,
                                           release=0.03, volume=0.35, seed=203,
                                           repeat={"count": 3 if gun != "shotgun" else 4, "interval": 0.11})
    SFX[f"sfx/weapons/{gun}_shell"] = snd("triangle", 3200, 0.08, attack=0.001, decay=0.05, sustain=0.0,
                                          volume=0.2, repeat={"count": 3, "interval": 0.06})

# ---------------------------------------------------------------------------------------------
# Music. Notes by name; a chord progression of eight bars (16 steps each) per week.

NOTE = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def name(midi):
    return f"{NOTE[midi % 12]}{midi // 12 - 1}"


def midi(n):
    base = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[n[0]]
    rest = n[1:]
    if rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + base


def bars(fn, chords):
    """One 16-step bar per chord from fn(root_midi, third, fifth), joined with bar lines."""
    return " | ".join(" ".join(fn(*c)) for c in chords)


WEEKS = {
    # week: tempo, chords as (root, third, fifth) midi numbers of the bass octave, mood
    1: dict(tempo=96, key="A minor", mood="sparse, uneasy",
            chords=[("A2", 3, 7), ("A2", 3, 7), ("F2", 4, 7), ("F2", 4, 7),
                    ("C3", 4, 7), ("G2", 4, 7), ("D3", 3, 7), ("E2", 4, 7)],
            lead="E5 - - - . . C5 . D5 - - - B4 - . . | C5 - - - - - . . A4 - . . . . . . | A4 - C5 - F5 - - - E5 - - - C5 - . . | F5 - - - E5 - D5 - C5 - - - . . . . | G5 - - - E5 - - - C5 - . . E5 - . . | D5 - - - B4 - - - G4 - . . . . . . | F5 - - - E5 - D5 - A4 - - - F4 - . . | E4 - - - G#4 - - - B4 - - - E5 - . ."),
    2: dict(tempo=112, key="D minor (Dorian)", mood="driving, watchful",
            chords=[("D3", 3, 7), ("D3", 3, 7), ("C3", 4, 7), ("C3", 4, 7),
                    ("A#2", 4, 7), ("G2", 4, 7), ("A2", 3, 7), ("A2", 4, 7)],
            lead="D5 - F5 - A5 - - - G5 - F5 - E5 - D5 - | F5 - - - E5 - - - D5 - - - . . . . | E5 - G5 - C6 - - - A#5 - A5 - G5 - E5 - | G5 - - - F5 - - - E5 - - - . . . . | F5 - - - D5 - F5 - A#5 - - - A5 - G5 - | B4 - D5 - G5 - - - F5 - E5 - D5 - . . | E5 - - - C5 - E5 - A5 - - - G5 - E5 - | C#5 - - - E5 - - - A4 - - - . . . ."),
    3: dict(tempo=124, key="E Phrygian", mood="tense, menacing",
            chords=[("E2", 3, 7), ("F2", 4, 7), ("E2", 3, 7), ("D2", 3, 7),
                    ("E2", 3, 7), ("F2", 4, 7), ("G2", 3, 7), ("F2", 4, 7)],
            lead="E5 - - - F5 - - - E5 - . . B4 - . . | F5 - - - A5 - - - G5 - F5 - E5 - . . | E5 - G5 - B5 - - - A5 - G5 - F5 - E5 - | D5 - - - F5 - - - A5 - - - . . . . | E5 - - - . . E5 - F5 - G5 - F5 - E5 - | C5 - - - F5 - - - A5 - - - C6 - B5 - | A#5 - - - G5 - - - D5 - - - G5 - F5 - | F5 - - - E5 - - - C5 - - - A4 - . ."),
    4: dict(tempo=138, key="C harmonic minor", mood="frantic, the last stand",
            chords=[("C3", 3, 7), ("C3", 3, 7), ("G#2", 4, 7), ("G#2", 4, 7),
                    ("F2", 3, 7), ("G2", 4, 7), ("C3", 3, 7), ("G2", 4, 7)],
            lead="C6 - G5 - D#5 - G5 - C6 - D6 - D#6 - - - | D6 - C6 - B5 - G5 - B5 - - - . . . . | C6 - G#5 - D#5 - G#5 - C6 - D#6 - D6 - C6 - | G#5 - - - G5 - F5 - D#5 - - - . . . . | F5 - G#5 - C6 - - - D#6 - D6 - C6 - G#5 - | G5 - B5 - D6 - - - F6 - D6 - B5 - G5 - | C6 - - - D#6 - - - G5 - C6 - D#6 - G6 - | F6 - D6 - B5 - G5 - D6 - - - B5 - . ."),
}

STEPS = 128  # eight bars of sixteen steps


def pad_bar(root, third, fifth):
    r = midi(root) + 12
    return [name(r), "-", "-", "-", "-", "-", "-", "-", name(r + fifth), "-", "-", "-", "-", "-", "-", "-"]


def drone_bar(root, third, fifth):
    r = midi(root) - 12 if midi(root) >= midi("C2") + 12 else midi(root)
    return [name(r)] + ["-"] * 15


def bass_bar(root, third, fifth):
    r = midi(root)
    return [name(r), "-", ".", name(r), ".", ".", name(r + 12), ".",
            name(r), "-", ".", name(r + fifth), ".", name(r + 12), ".", name(r + third)]


def arp_bar(root, third, fifth):
    r = midi(root) + 24
    pat = [0, third, fifth, 12, fifth, third, 0, third, fifth, 12, 12 + third, 12, fifth, third, fifth, 12]
    return [name(r + p) for p in pat]


def counter_bar(root, third, fifth):
    r = midi(root) + 24
    return [name(r + third), "-", "-", "-", "-", "-", "-", "-", name(r + fifth), "-", "-", "-", name(r + 12), "-", "-", "-"]


KICK = "C3 . . . . . . . C3 . . . . . . ."
KICK_FULL = "C3 . . . . . . C3 C3 . . . . . . ."
HAT = ". . C8 . . . C8 . . . C8 . . . C8 C8"
SNARE = ". . . . C6 . . . . . . . C6 . . ."

INSTRUMENTS = {
    "drone": {"wave": "triangle", "attack": 0.4, "decay": 0.5, "sustain": 0.7, "release": 0.6, "volume": 0.32},
    "pad": {"wave": "square", "duty": 0.125, "attack": 0.2, "decay": 0.4, "sustain": 0.5, "release": 0.4,
            "volume": 0.08, "vibrato": {"depth": 0.1, "rate": 4.5}},
    "kick": {"wave": "sine", "decay": 0.14, "sustain": 0.0, "volume": 0.5},
    "bass": {"wave": "triangle", "attack": 0.004, "decay": 0.12, "sustain": 0.6, "release": 0.04, "volume": 0.3},
    "hat": {"wave": "noise", "decay": 0.03, "sustain": 0.0, "volume": 0.07, "seed": 5},
    "arp": {"wave": "square", "duty": 0.25, "attack": 0.002, "decay": 0.05, "sustain": 0.3, "release": 0.03,
            "volume": 0.06},
    "lead": {"wave": "square", "duty": 0.5, "attack": 0.01, "decay": 0.1, "sustain": 0.55, "release": 0.1,
             "volume": 0.1, "vibrato": {"depth": 0.15, "rate": 5.5}},
    "snare": {"wave": "noise", "decay": 0.09, "sustain": 0.0, "volume": 0.16, "seed": 9},
    "counter": {"wave": "triangle", "attack": 0.05, "decay": 0.2, "sustain": 0.5, "release": 0.2, "volume": 0.14},
}


def track(instrument, pattern, slide=0):
    t = {"instrument": INSTRUMENTS[instrument], "pattern": pattern}
    if slide:
        t["slide"] = slide
    return t


def week_layers(w):
    c = WEEKS[w]["chords"]
    layers = [
        [track("drone", bars(drone_bar, c)), track("pad", bars(pad_bar, c))],  # day 1: the ground
        [track("kick", KICK, -24)],                                            # day 2: a pulse
        [track("bass", bars(bass_bar, c))],                                    # day 3: the bass line
        [track("hat", HAT)],                                                   # day 4: hi-hats
        [track("arp", bars(arp_bar, c))],                                      # day 5: the arpeggio
        [track("lead", WEEKS[w]["lead"])],                                     # day 6: the tune
        [track("snare", SNARE), track("counter", bars(counter_bar, c))],       # day 7: everything
    ]
    songs = []
    tracks = []
    for day, add in enumerate(layers, start=1):
        tracks = tracks + add
        if day == 7:  # the last day drives harder
            tracks = [t if t["pattern"] != KICK else track("kick", KICK_FULL, -24) for t in tracks]
        songs.append({"kind": "sequence", "tempo": WEEKS[w]["tempo"], "steps_per_beat": 4, "steps": STEPS,
                      "volume": 0.9, "tracks": tracks})
    return songs


def ambience(tempo, steps, tracks, volume=1.0):
    return {"kind": "sequence", "tempo": tempo, "steps_per_beat": 1, "steps": steps, "volume": volume,
            "tracks": tracks}


def amb(inst, pattern, slide=0):
    t = {"instrument": inst, "pattern": pattern}
    if slide:
        t["slide"] = slide
    return t


def wind(seed, vol, freq_note):
    return amb({"wave": "noise", "attack": 2.0, "decay": 1.0, "sustain": 0.6, "release": 2.5, "volume": vol,
                "seed": seed, "vibrato": {"depth": 2.0, "rate": 0.3}}, f"{freq_note} - - - - - . . {freq_note} - - - . . . .")


AMBIENCE = {
    # 16 beats at 60 a minute: 16-second loops, quiet beds under the music.
    "ambience/default": ambience(60, 16, [wind(1, 0.05, "C6")]),
    "ambience/city": ambience(60, 16, [wind(2, 0.05, "G5"),
                                       amb({"wave": "square", "duty": 0.5, "attack": 0.3, "decay": 0.3, "sustain": 0.5,
                                            "release": 0.5, "volume": 0.03, "vibrato": {"depth": 0.5, "rate": 3}},
                                           ". . . . . . . . E5 - . . D5 - . .")]),
    "ambience/desert": ambience(60, 16, [wind(3, 0.07, "A6")]),
    "ambience/forest": ambience(60, 16, [wind(4, 0.04, "C6"),
                                         amb({"wave": "square", "duty": 0.25, "attack": 0.01, "decay": 0.08,
                                              "sustain": 0.0, "volume": 0.035,
                                              "arpeggio": {"steps": [0, 5, 0, 7], "step_time": 0.04}},
                                             ". . . C7 . . . . . . G6 . . . . .")]),
    "ambience/graveyard": ambience(60, 16, [wind(5, 0.05, "F5"),
                                            amb({"wave": "triangle", "attack": 0.01, "decay": 1.5, "sustain": 0.0,
                                                 "volume": 0.06}, "A3 . . . . . . . . . . . . . . .")]),
    "ambience/hospital": ambience(60, 16, [amb({"wave": "square", "duty": 0.5, "attack": 0.005, "decay": 0.05,
                                                "sustain": 0.0, "volume": 0.03}, "A6 . A6 . A6 . A6 . A6 . A6 . A6 . A6 ."),
                                           amb({"wave": "triangle", "attack": 1.0, "sustain": 1.0, "release": 1.0,
                                                "volume": 0.04}, "A#2 - - - - - - - - - - - - - - -")]),
    "ambience/sewers": ambience(60, 16, [amb({"wave": "sine", "decay": 0.06, "sustain": 0.0, "volume": 0.07},
                                             ". . C7 . . . . . . G6 . . . . . .", -7),
                                         wind(7, 0.035, "C4")]),
    "ambience/swamp": ambience(60, 16, [amb({"wave": "square", "duty": 0.5, "attack": 0.01, "decay": 0.12,
                                             "sustain": 0.0, "volume": 0.04}, "C3 . . . D3 . . . . . C3 . . . . .", -5),
                                        wind(8, 0.035, "D5")]),
    "ambience/temple": ambience(60, 16, [amb({"wave": "triangle", "attack": 0.5, "decay": 1.0, "sustain": 0.6,
                                              "release": 1.5, "volume": 0.06}, "D3 - - - - - - - - - - - . . . ."),
                                         amb({"wave": "sine", "decay": 2.0, "sustain": 0.0, "volume": 0.04},
                                             ". . . . A5 . . . . . . . . . . .")]),
    "ambience/tundra": ambience(60, 16, [wind(10, 0.07, "D7")]),
    "ambience/village": ambience(60, 16, [wind(11, 0.035, "E6"),
                                          amb({"wave": "square", "duty": 0.125, "attack": 0.01, "decay": 0.2,
                                               "sustain": 0.0, "volume": 0.03}, ". . . . . . E6 . . . . . . . . .")]),
    "ambience/cutscene_1": ambience(60, 16, [wind(12, 0.05, "A5")]),
    "ambience/cutscene_2": ambience(60, 16, [wind(13, 0.05, "E5"),
                                             amb({"wave": "triangle", "attack": 0.5, "sustain": 1.0, "release": 1.0,
                                                  "volume": 0.05}, "E2 - - - - - - - . . . . . . . .")]),
}


def save_theme():
    chords = [("A2", 3, 7), ("F2", 4, 7), ("C3", 4, 7), ("E2", 4, 7)]
    return {"kind": "sequence", "tempo": 76, "steps_per_beat": 4, "steps": 64, "volume": 0.9, "tracks": [
        track("drone", bars(drone_bar, chords)),
        track("counter", bars(counter_bar, chords)),
        track("arp", bars(arp_bar, chords)),
    ]}


def title_music():
    c = [("D3", 3, 7), ("A#2", 4, 7), ("C3", 4, 7), ("A2", 4, 7)]
    return {"kind": "sequence", "tempo": 104, "steps_per_beat": 4, "steps": 64, "volume": 0.9, "tracks": [
        track("drone", bars(drone_bar, c)),
        track("kick", KICK, -24),
        track("bass", bars(bass_bar, c)),
        track("hat", HAT),
        track("lead", "D5 - - - A5 - - - F5 - E5 - D5 - . . | A#4 - D5 - F5 - - - A#5 - A5 - F5 - . . | C5 - E5 - G5 - - - C6 - A#5 - G5 - . . | C#5 - - - E5 - - - A5 - - - . . . ."),
    ]}


def main():
    for n, d in SFX.items():
        write(n, d)
    for w in WEEKS:
        for day, song in enumerate(week_layers(w), start=1):
            write(f"music/week{w}_day{day}", song)
    write("music/save_theme", save_theme())
    write("music/title", title_music())
    for n, d in AMBIENCE.items():
        write(n, d)
    print(f"{len(SFX)} effects, {4 * 7 + 2} songs, {len(AMBIENCE)} ambience loops")


if __name__ == "__main__":
    main()
