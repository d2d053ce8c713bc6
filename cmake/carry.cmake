# What a DATA folder carries into a program, and which files need the module player: one rule for
# the build's tables (data.cmake) and the live host's (live/carry.cpp, live/exe.cpp, handed it as
# compile definitions).
# Endings of what the tools keep beside data, never carried: the sync editor's documents, their
# backups and copies, files half written, old track files kept aside.
set(FX_DATA_KEPT_ENDINGS .rocket .backup .mine .partial ~)
# Tracker modules, known by their names' extensions (libopenmpt judges content only at run time).
set(FX_MODULE_EXTENSIONS .mod .s3m .xm .it .mptm .stm .669 .mtm .med .okt .far .ult .umx .dmf .dsm
    .amf .ams .dbm .mdl .mt2 .psm .ptm .j2b .gdm .imf .digi .plm .stp .mo3)
