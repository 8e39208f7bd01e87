# Sourced by the picture scripts: the game on a fixed clock, frame time and seed, with no saved
# progress, so one build draws the same pictures every time.
#   fixed             those options, for a run of its own (a headless one, say)
#   shoot OPTIONS...  the game offscreen with them, quiet but for errors
fixed=(--memory-store --dt 0.0166667 --now 2026-12-24T09:00:00 --seed 1)
shoot() {
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${build:-build}/harbour" "${fixed[@]}" --log error "$@"
}
