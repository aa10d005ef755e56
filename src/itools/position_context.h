// Start-up state of the design program that the core services read.
// The program's main fills both records once from its command line, before any position file is
// read or written; the core services only read them (the description reader takes the
// description suffix, the print-list file the print-list suffix, the version test the batch flag,
// the picture panel the private data path). Both start out empty and zero.
#pragma once

enum {
    POSITION_SUFFIX_SIZE = 16,     // a suffix holds at most 15 characters
    POSITION_IDENT_SIZE = 24,      // component identifier: at most 23 characters
    POSITION_PLOT_NAME_SIZE = 48,  // identifier (23) + "%04d" of an int (11) + ".SPF"
    POSITION_DATAPATH_SIZE = 261,  // a full path of at most 260 characters
};

// Suffixes of the position's files, each with the file id ("_%02d.INP", ...), and the plot-file
// name "%s%04d.SPF" of component identifier and position id. Fill them with snprintf: every field
// is always terminated within its size.
struct PositionFileNames {
    char input_suffix[POSITION_SUFFIX_SIZE];        // "_%02d.INP"
    char print_list_suffix[POSITION_SUFFIX_SIZE];   // "_%02d.OLI"
    char description_suffix[POSITION_SUFFIX_SIZE];  // "_%02d.TXT"
    char plot_file_name[POSITION_PLOT_NAME_SIZE];   // "%s%04d.SPF"
};

// The run's position context.
struct PositionContext {
    char component_id[POSITION_IDENT_SIZE];  // first command-line argument
    int file_id;                             // third argument
    int position_id;                         // fourth argument
    int BatchRefreshFlag;                    // 1 when started with "-refresh": no notes at all
    char private_data_path[POSITION_DATAPATH_SIZE];  // copy of CurOb_Privat_Datapath()
};

// The one instance of each, for main to fill and everyone else to read.
PositionFileNames *Position_File_Names(void);
PositionContext *Position_Context(void);
