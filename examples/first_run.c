/* A small host in C. It works on the database in the working directory.
 *
 *     first_run provision        fills the empty database
 *     first_run check [URL...]   prints verdicts: on these URLs, or one of each kind
 */
#include <quellbrin/quellbrin.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Works on true arrays only; for a pointer such as a parameter it would divide the wrong size. */
#define COUNT(array) (sizeof(array) / sizeof(*(array)))
/* Joined to other literals at compile time, so heading and rows share their widths. Longer texts
   shift the columns and are not cut. */
#define ROW "%-8s %-28s %-8s %-27s"

static const char* const kUsers[] = {"pupil", "clerk", "admin"};

static const struct {
    const char *user, *url;
} kTour[] = {
    {"pupil", "news.example/today"},
    {"pupil", "games.example"},
    {"admin", "games.example"},
    {"pupil", "www.school.example"},
    {"pupil", "gossip.example"},
    {"pupil", "news.example/celebrities"},
    {"clerk", "social.example/our-company"},
    {"pupil", "news.example/setup.exe"},
    {"pupil", "video.example/lectures/7"},
    {"admin", "malware.example"},
    {"pupil", "library.example"},
    {"pupil", "bank.example"},
    {"pupil", "plain.example"},
    {"pupil", "never-seen.example"},
    {"clerk", "never-seen.example"},
};

/* Filled and freed by Check, so PrintCategories may use it only in between. */
static CategoryRecord* catalogue;
static int catalogueSize;

static const char* Reason(const _CHECK_PARAMS* verdict) {
    switch (verdict->TypeURL) {
        case TypeUrlAllowNo: return "the host is black";
        case TypeUrlAllowYes: return "the host is white";
        case TypeUrlConfidence: return "the service trusts the host";
        case TypeUrlCategorized: return "by the host's categories";
        case TypeUrlListDeny: return "the URL is black-listed";
        case TypeUrlListAllow: return "the URL is white-listed";
        case TypeUrlMaskDeny: return "a black mask matches";
        case TypeUrlMaskAllow: return "a white mask matches";
        default: return verdict->Known ? "the host has no category" : "nothing is known of it";
    }
}

/* Numbers that the catalogue lacks are skipped. The separator doubles as a flag: while it is still
   a blank, no name has been printed and the row ends in a dash, even if CountCategories is above
   0. */
static void PrintCategories(const _CHECK_PARAMS* verdict) {
    const char* separator = " ";
    for (int i = 0; i < verdict->CountCategories; ++i) {
        for (int j = 0; j < catalogueSize; ++j) {
            if (catalogue[j].number != verdict->Categories[i]) continue;
            printf("%s%s", separator, catalogue[j].name);
            separator = ", ";
        }
    }
    puts(*separator == ' ' ? " -" : "");
}

/* Returns 0 when there was no verdict. */
static int PrintVerdict(const char* user, const char* url) {
    /* The library takes a URL without its scheme. */
    const size_t schemeLength = strcspn(url, ":/");
    if (strncmp(url + schemeLength, "://", 3) == 0) url += schemeLength + 3;

    _CHECK_PARAMS verdict;
    /* The record is not initialised, so it may be read only after a success. */
    if (!CheckURL(user, url, &verdict)) {
        fprintf(stderr, "No verdict on %s\n", url);
        return 0;
    }
    printf(ROW, user, url, verdict.Allow ? "allowed" : "BLOCKED", Reason(&verdict));
    PrintCategories(&verdict);
    return 1;
}

static int Check(char** urls, int count) {
    if (!GetAllCategories(&catalogue, &catalogueSize)) {
        fputs("Cannot read qbpdb.qb\n", stderr);
        return 0;
    }
    int ok = 1;
    printf(ROW " CATEGORIES\n", "USER", "URL", "VERDICT", "WHY");
    if (count == 0) {
        /* The operator &= does not short-circuit, unlike &&: the remaining rows are still printed
           after a failure, which the result remembers. */
        for (size_t i = 0; i < COUNT(kTour); ++i) ok &= PrintVerdict(kTour[i].user, kTour[i].url);
    }
    for (int i = 0; i < count; ++i) {
        /* Two URLs give six rows, one for each user. */
        for (size_t j = 0; j < COUNT(kUsers); ++j) ok &= PrintVerdict(kUsers[j], urls[i]);
    }
    /* The array belongs to the caller once GetAllCategories has succeeded. */
    free(catalogue);
    return ok;
}

static int Provision(void) {
    if (InitializationFilterDB()) return 1;
    fputs("Cannot provision: this needs an empty qbpdb.qb and a policies.xml\n", stderr);
    return 0;
}

int main(int argc, char** argv) {
    /* The empty string stands in for a missing command, matches neither name and leads to the
       usage text. */
    const char* const command = argc > 1 ? argv[1] : "";
    /* The helpers return 1 for success, the opposite of an exit status, hence the negation. */
    if (strcmp(command, "provision") == 0) return !Provision();
    /* A matching command implies that argc is at least 2, so the count cannot be negative; 0
       selects the tour. */
    if (strcmp(command, "check") == 0) return !Check(argv + 2, argc - 2);
    fputs("Usage: first_run provision | first_run check [URL...]\n", stderr);
    return 2;
}
