// Annex block of the position file: the name of the set a position was designed with, the older
// block with a whole stored set, and the list of stored sets that the older block is matched against.
#pragma once

#include <cstdio>

#include "annex/nad_ec2.h"
#include "annex/nad_ec3.h"
#include "annex/nad_ec5.h"

struct NadStoredSet {
    int flag_index;        // 19 built-in element, the stored number, 17 for a set read from a position
    int kind;              // 0 built-in head, 1 element of the older store, 2 read from a position
    char name[32];
    NadEC2Params ec2;
    NadEC3Params ec3;
    NadEC5Params ec5;
    double load_factors[28][2];     // γ sup, γ inf: 7 action types in each of 4 situations
    double combination_factors[12][3];  // ψ0, ψ1, ψ2 of the 12 building categories
    NadStoredSet *previous;
    NadStoredSet *next;
};

void Write_ActivNADName(FILE *file, int ignored);
int Read_ActivNADName(FILE *file);
int Read_ActivNAD_EC2(FILE *file);
// Reads the annex block that follows a record in a position or material file and activates its set:
// an older file's embedded set ("ACTIV_NAD_EC2", matched against the stored sets), else the set named
// after "ACTIV_NADNAME", else "Deutschland". Both searches start at the beginning of the file.
// call_local_hook non-zero calls NAD_Local_Hook before an embedded set is activated.
// Returns 1 when an embedded set was found, 0 otherwise.
int Read_NAD_Block(FILE *file, int call_local_hook);
const char *Get_LocalNADName();
NadStoredSet *Build_Stored_NAD_List();
NadStoredSet *New_Standard_NAD_Stored_Set();
int Read_Local_NAD_Set(FILE *file);
void Read_NAD_LoadFactor_Block(FILE *file, NadStoredSet *set);
void NAD_Startup_Hook();
int NAD_Local_Hook();

// Tests only: release the stored sets and forget that the list was built.
void NAD_Stored_Reset_For_Tests();
