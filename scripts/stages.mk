# SPDX-License-Identifier: MIT
# The test command's stages and their order: scripts/test.sh runs them with make -j -k -O, so every
# stage starts as soon as the stages it names here are done, side by side with the others; a
# failed stage stops only those that wait for it. Each recipe is scripts/stage.sh NAME COMMAND,
# which keeps the stage's output in out/test/NAME.log (printed when it fails) and its times.
#
#   make -f scripts/stages.mk -j -k -O [STAGE...]      (what scripts/test.sh does)
stage := bash scripts/stage.sh
# Builds run at the lowest priority unless a stage says otherwise, so that the tests that wait for a
# window, and the soak with its time limit, have the processor as if alone.
export TRIANGLE_BUILD_NICE ?= 19

# On an ARM64 machine the developers' build is the ARM64 build already.
stages := build dev sanitize-build sanitize fuzz
ifneq ($(shell dpkg --print-architecture),arm64)
stages += arm64-build arm64 compare
endif
all: $(stages)
.PHONY: all list $(stages)
# The stages' names, for scripts/test.sh.
list:
	@echo $(stages)

# The developers' build (build/), first and at the tests' priority: its tests take longest.
build:
	@TRIANGLE_BUILD_NICE=0 $(stage) $@ bash scripts/build.sh
# Every test of build/: the soak, valgrind, the end-to-end, Wayland and package tests among them.
dev: build
	@$(stage) $@ ctest --preset dev -j $(shell nproc)

# clang with ASan and UBSan on the software arithmetic (build-sanitize/).
sanitize-build:
	@TRIANGLE_BUILD_NICE=10 $(stage) $@ bash scripts/sanitize.sh --build-only
# Its tests. The other builds' tests wait for dev's: the real program under valgrind, the soak with
# its time limit and the X servers of dev need the processor that only builds may share.
sanitize: sanitize-build dev
	@$(stage) $@ ctest --preset sanitize -j $(shell nproc)
# Each libFuzzer target of build-sanitize/ for 60 s, after its tests, which would take half of the
# fuzzers' processor.
fuzz: sanitize
	@$(stage) $@ ctest --preset sanitize-fuzz -j $(shell nproc)

# The ARM64 cross build (build-arm64/), and its tests under qemu-user.
arm64-build:
	@$(stage) $@ bash scripts/test-arm64.sh --build-only
arm64: arm64-build dev
	@$(stage) $@ ctest --preset arm64 -j $(shell nproc)
# The same traces, explanations, surfaces and maps from build/ and build-arm64/.
compare: build arm64-build
	@$(stage) $@ bash scripts/compare-arm64.sh
