# The cargo ships at the docks of both maps, one node each, drawn about the hull block's origin
# (the middle of its bottom) that the scene's `Hull` holds: the first map's ship 26 m in the beam
# and 120 m long with its bow block beyond, the second map's 30 m by 180 m.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hwmodel as hw  # noqa: E402
import hw_world  # noqa: E402

hw.reset()
red = hw.material("HullRed", (0.5, 0.07, 0.05), metallic=0.2, roughness=0.55)
dark = hw.material("HullDark", (0.05, 0.07, 0.11), metallic=0.2, roughness=0.5)
deck = hw.material("Deck", (0.26, 0.33, 0.28), roughness=0.8)
white = hw.material("Superstructure", (0.88, 0.88, 0.85), roughness=0.5)
glass = hw.material("BridgeGlass", (0.08, 0.12, 0.16), metallic=0.6, roughness=0.1)
steel = hw.material("Rails", (0.6, 0.61, 0.63), metallic=0.7, roughness=0.4)

# The bridge's place and size as the scene's `Bridge` block has them, about the hull's origin.
hw_world.ship("CargoShipFirst", 26.0, 120.0, 10.0, 8.0, -45.0, (20.0, 10.0, 14.0), red, dark, deck, white,
              glass, steel)
hw_world.ship("CargoShipSecond", 30.0, 180.0, 11.0, 0.0, -70.0, (24.0, 12.0, 16.0), red, dark, deck, white,
              glass, steel)
hw.export()
