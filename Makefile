# Quillfen: the commands a developer needs.
#   make run    install what is missing, build the application alone, start it
#   make test   install what is missing, build, run every test headless (those
#               that need a real window system on a private X server with a
#               window manager)
#   make bench  build and run the benchmarks
#   make translations  refresh translations/quillfen.ts from the sources (lupdate)
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench translations clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program itself: the tests are built by `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quillfen_app
	./$(BUILD)/quillfen

# The benchmarks are compiled too (not run), so that they keep building.
test: build
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	python3 scripts/check-includes.py
	@cd $(BUILD) && status=0; \
	  echo "Tests, offscreen:"; \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE windowsystem || status=1; \
	  echo "Tests on an X server with a window manager (scripts/with-window-manager.sh):"; \
	  ctest --output-on-failure -L windowsystem || status=1; \
	  exit $$status

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done; true

LUPDATE ?= $(shell command -v lupdate 2>/dev/null || echo /usr/lib/qt6/bin/lupdate)

# The catalogue lists its texts in X-macro lists, which lupdate does not
# expand: a generated file of markers hands them to it.
translations:
	@bash scripts/install-deps.sh --translations
	@mkdir -p $(BUILD)/translations
	@python3 scripts/catalogue-markers.py src > $(BUILD)/translations/catalogue-markers.cpp
	$(LUPDATE) -recursive src $(BUILD)/translations/catalogue-markers.cpp -locations none -no-obsolete \
	    -ts translations/quillfen.ts

clean:
	rm -rf $(BUILD)
