# Timber for the wood yard's load: three logs of bark with pale cut ends, each tapering a little
# and a little bent in its rings, so a stack of six does not look stamped. Nodes LogA, LogB,
# LogC, each along z about its own middle, 10 m long.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402

hw.reset()
bark = hw.material("Bark", (0.3, 0.2, 0.11), roughness=0.95)
wood = hw.material("EndGrain", (0.78, 0.6, 0.38), roughness=0.8)
ring = hw.material("Rings", (0.6, 0.42, 0.24), roughness=0.85)

for name, r0, r1, bulge in (("LogA", 0.36, 0.31, 0.015), ("LogB", 0.34, 0.3, -0.01), ("LogC", 0.37, 0.33, 0.02)):
    log = hw.Part(name)
    prof = [(-5.0, 0)]
    for i in range(7):
        t = i / 6
        r = r0 + (r1 - r0) * t + bulge * (1 - (2 * t - 1) ** 2) + (0.012 if i % 2 else 0)
        prof.append((-4.98 + 9.96 * t, r))
    prof.append((5.0, 0))
    log.lathe((0, 0, 0), "z", prof, bark, 12)
    # The cut ends: pale wood with a darker ring, a hair proud of the bark.
    for z, r in ((-5.0, r0), (5.0, r1)):
        s = 1 if z > 0 else -1
        log.lathe((0, 0, z + s * 0.005), "z", [(-0.005, 0), (-0.005, r - 0.03), (0.005, r - 0.03), (0.005, 0)], wood,
                  12, smooth=False)
        log.lathe((0, 0, z + s * 0.012), "z", [(-0.002, 0), (-0.002, r * 0.45), (0.002, r * 0.45), (0.002, 0)], ring,
                  10, smooth=False)
    log.finish((0, 0, 0))
hw.export()
