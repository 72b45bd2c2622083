/*
 * Turns the numeric codes exchanged with the PayGo Web library into readable names, and converts
 * or masks a few values that go with them. A lookup runs from a typed function through
 * NomeOuPrefixoPGWeb and BuscarNomePGWeb into the constant table of its family. The other
 * functions map currencies, compare dotted versions, decode a two-digit-year timestamp, and make
 * values printable by spelling out control characters or starring card data and passwords. Nothing
 * here keeps changing state or reads the clock, so results depend on the arguments alone and calls
 * may come in any order.
 */
#include "tef/engine/tef_pgweb_nomes.h"

#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <iterator>

namespace {

// One row of a name table. The same row type serves all the code families, whose own integer types
// differ in width and sign.
struct EntradaPGWeb
{
    // Signed 64 bits hold both the negative PWRET codes, down to -2599, and the full unsigned
    // 32-bit range of the PWCNF codes, so comparing a widened argument never changes its value.
    long long codigo;
    // Points to a string literal, which lives as long as the process, so a lookup can hand the
    // pointer out without copying or freeing anything.
    const char* nome;
};

// PWINFOTemNome answers from this table too, so adding or removing a row changes which
// identifications count as named, not just how they print. Rows are in ascending order for the
// reader; the search does not depend on it. Codes must fit the 16-bit parameter of NomePWINFO, as
// the last one, 65500, still does.
const EntradaPGWeb kPwInfo[] = {
    {0, "PWINFO_RET"},
    {2, "PWINFO_OPERATION"},
    {3, "PWINFO_PPPPWD"},
    {9, "PWINFO_LOCALIP"},
    {10, "PWINFO_GATEWAY"},
    {11, "PWINFO_SUBNETMASK"},
    {12, "PWINFO_SSID"},
    {17, "PWINFO_POSID"},
    {21, "PWINFO_AUTNAME"},
    {22, "PWINFO_AUTVER"},
    {23, "PWINFO_AUTDEV"},
    {27, "PWINFO_DESTTCPIP"},
    {28, "PWINFO_MERCHCNPJCPF"},
    {36, "PWINFO_AUTCAP"},
    {37, "PWINFO_TOTAMNT"},
    {38, "PWINFO_CURRENCY"},
    {39, "PWINFO_CURREXP"},
    {40, "PWINFO_FISCALREF"},
    {41, "PWINFO_CARDTYPE"},
    {42, "PWINFO_PRODUCTNAME"},
    {49, "PWINFO_DATETIME"},
    {50, "PWINFO_REQNUM"},
    {53, "PWINFO_AUTHSYST"},
    {54, "PWINFO_VIRTMERCH"},
    {56, "PWINFO_AUTMERCHID"},
    {58, "PWINFO_PHONEFULLNO"},
    {59, "PWINFO_FINTYPE"},
    {60, "PWINFO_INSTALLMENTS"},
    {61, "PWINFO_INSTALLMDATE"},
    {62, "PWINFO_PRODUCTID"},
    {66, "PWINFO_RESULTMSG"},
    {67, "PWINFO_CNFREQ"},
    {68, "PWINFO_AUTLOCREF"},
    {69, "PWINFO_AUTEXTREF"},
    {70, "PWINFO_AUTHCODE"},
    {71, "PWINFO_AUTRESPCODE"},
    {72, "PWINFO_AUTDATETIME"},
    {73, "PWINFO_DISCOUNTAMT"},
    {74, "PWINFO_CASHBACKAMT"},
    {75, "PWINFO_CARDNAME"},
    {76, "PWINFO_ONOFF"},
    {77, "PWINFO_BOARDINGTAX"},
    {78, "PWINFO_TIPAMOUNT"},
    {79, "PWINFO_INSTALLM1AMT"},
    {80, "PWINFO_INSTALLMAMNT"},
    {82, "PWINFO_RCPTFULL"},
    {83, "PWINFO_RCPTMERCH"},
    {84, "PWINFO_RCPTCHOLDER"},
    {85, "PWINFO_RCPTCHSHORT"},
    {87, "PWINFO_TRNORIGDATE"},
    {88, "PWINFO_TRNORIGNSU"},
    {89, "PWINFO_SALDOVOUCHER"},
    {96, "PWINFO_TRNORIGAMNT"},
    {98, "PWINFO_TRNORIGAUTH"},
    {108, "PWINFO_LANGUAGE"},
    {111, "PWINFO_PROCESSMSG"},
    {114, "PWINFO_TRNORIGREQNUM"},
    {115, "PWINFO_TRNORIGTIME"},
    {116, "PWINFO_CNCDSPMSG"},
    {117, "PWINFO_CNCPPMSG"},
    {120, "PWINFO_TRNORIGLOCREF"},
    {135, "PWINFO_AUTHSYSTEXTENDED"},
    {192, "PWINFO_CARDENTMODE"},
    {193, "PWINFO_CARDFULLPAN"},
    {194, "PWINFO_CARDEXPDATE"},
    {196, "PWINFO_CARDNAMESTD"},
    {197, "PWINFO_PRODNAMEDESC"},
    {200, "PWINFO_CARDPARCPAN"},
    {207, "PWINFO_CHOLDVERIF"},
    {214, "PWINFO_EMVRESPCODE"},
    {216, "PWINFO_AID"},
    {233, "PWINFO_BARCODENTMODE"},
    {234, "PWINFO_BARCODE"},
    {240, "PWINFO_MERCHADDDATA1"},
    {241, "PWINFO_MERCHADDDATA2"},
    {242, "PWINFO_MERCHADDDATA3"},
    {243, "PWINFO_MERCHADDDATA4"},
    {244, "PWINFO_RCPTPRN"},
    {245, "PWINFO_AUTHMNGTUSER"},
    {246, "PWINFO_AUTHTECHUSER"},
    {250, "PWINFO_MERCHNAMERCPT"},
    {251, "PWINFO_PRODESTABRCPT"},
    {252, "PWINFO_PRODCLIRCPT"},
    {253, "PWINFO_EMVCRYPTTYPE"},
    {254, "PWINFO_TRNORIGAUTHCODE"},
    {7969, "PWINFO_PAYMNTTYPE"},
    {7990, "PWINFO_GRAPHICRCPHEADER"},
    {7991, "PWINFO_GRAPHICRCPFOOTER"},
    {7992, "PWINFO_CHOLDERNAME"},
    {7993, "PWINFO_MERCHNAMEPDC"},
    {8000, "PWINFO_TRANSACDESCRIPT"},
    {8001, "PWINFO_ARQC"},
    {8002, "PWINFO_DEFAULTCARDPARCPAN"},
    {8003, "PWINFO_SOFTDESCRIPTOR"},
    {8004, "PWINFO_RCPTADDINFOESTABCLI"},
    {8005, "PWINFO_RCPTADDINFOCLI"},
    {8006, "PWINFO_RCPTADDINFOESTAB"},
    {8025, "PWINFO_SPLITPAYMENT"},
    {8055, "PWINFO_AUTHPOSQRCODE"},
    {8065, "PWINFO_WALLETUSERIDTYPE"},
    {8081, "PWINFO_RCPTECVID"},
    {32513, "PWINFO_USINGPINPAD"},
    {32514, "PWINFO_PPCOMMPORT"},
    {32516, "PWINFO_IDLEPROCTIME"},
    {32517, "PWINFO_PNDAUTHSYST"},
    {32518, "PWINFO_PNDVIRTMERCH"},
    {32519, "PWINFO_PNDREQNUM"},
    {32520, "PWINFO_PNDAUTLOCREF"},
    {32521, "PWINFO_PNDAUTEXTREF"},
    {32522, "PWINFO_LOCALINFO1"},
    {32523, "PWINFO_SERVERPND"},
    {32533, "PWINFO_PPINFO"},
    {32534, "PWINFO_RESULTID"},
    {32535, "PWINFO_DSPCHECKOUT1"},
    {32536, "PWINFO_DSPCHECKOUT2"},
    {32537, "PWINFO_DSPCHECKOUT3"},
    {32538, "PWINFO_DSPCHECKOUT4"},
    {32539, "PWINFO_DSPCHECKOUT5"},
    {32540, "PWINFO_CTLSCAPTURE"},
    {32541, "PWINFO_CHOLDERGRARCP"},
    {32542, "PWINFO_MERCHGRARCP"},
    {32543, "PWINFO_AUTADDRESS"},
    {32544, "PWINFO_APN"},
    {32545, "PWINFO_LIBVERSION"},
    {32560, "PWINFO_TSTKEYTYPE"},
    {32562, "PWINFO_TKPINDUKPT3DES"},
    {32563, "PWINFO_TKPINMK3DES"},
    {32564, "PWINFO_TKPINMKDES"},
    {32565, "PWINFO_TKDADOSDUKPT3DES"},
    {32566, "PWINFO_TKDADOSMK3DES"},
    {32567, "PWINFO_TKDADOSMKDES"},
    {32568, "PWINFO_DSPTESTKEY"},
    {32569, "PWINFO_GETKSNPIN"},
    {32576, "PWINFO_GETKSNDATA"},
    {32577, "PWINFO_PINDUKPT3DESNAME"},
    {32578, "PWINFO_PINMK3DESNAME"},
    {32579, "PWINFO_PINMKDESNAME"},
    {32580, "PWINFO_DATADUKPT3DESNAME"},
    {32581, "PWINFO_DATAMK3DESNAME"},
    {32582, "PWINFO_DATAMKDESNAME"},
    {32583, "PWINFO_SERNUM"},
    {32584, "PWINFO_MACADDR"},
    {32585, "PWINFO_IMEI"},
    {32586, "PWINFO_IPADDRESS"},
    {32587, "PWINFO_SSID_IDX"},
    {32588, "PWINFO_DNSSERVER_P"},
    {32589, "PWINFO_DNSSERVER_S"},
    {32590, "PWINFO_OSVERSION"},
    {32591, "PWINFO_APPDOWNLOADVER"},
    {32592, "PWINFO_DSPQRPREF"},
    {32593, "PWINFO_SELFATT"},
    {40722, "PWINFO_GRAPHICRCP"},
    {40727, "PWINFO_OPERATIONORIG"},
    {48902, "PWINFO_DUEAMNT"},
    {48905, "PWINFO_READJUSTEDAMNT"},
    {48909, "PWINFO_TRNORIGDATETIME"},
    {48910, "PWINFO_DATETIMERCPT"},
    {49040, "PWINFO_UNIQUEID"},
    {65500, "PWINFO_CONFTRANSIDENT"},
};

// Operation codes fit in one byte. The numbering has gaps: 71 has no row, for instance, so
// NomePWOPER answers "PWOPER_71" for it.
const EntradaPGWeb kPwOper[] = {
    {0, "PWOPER_NULL"},
    {1, "PWOPER_INSTALL"},
    {2, "PWOPER_PARAMUPD"},
    {16, "PWOPER_REPRINT"},
    {17, "PWOPER_RPTTRUNC"},
    {18, "PWOPER_RPTDETAIL"},
    {19, "PWOPER_REPRNTNTRANSACTION"},
    {20, "PWOPER_COMMTEST"},
    {21, "PWOPER_RPTSUMMARY"},
    {22, "PWOPER_TRANSACINQ"},
    {23, "PWOPER_ROUTINGINQ"},
    {32, "PWOPER_ADMIN"},
    {33, "PWOPER_SALE"},
    {34, "PWOPER_SALEVOID"},
    {35, "PWOPER_PREPAID"},
    {36, "PWOPER_CHECKINQ"},
    {37, "PWOPER_RETBALINQ"},
    {38, "PWOPER_CRDBALINQ"},
    {39, "PWOPER_INITIALIZ"},
    {40, "PWOPER_SETTLEMNT"},
    {41, "PWOPER_PREAUTH"},
    {42, "PWOPER_PREAUTVOID"},
    {43, "PWOPER_CASHWDRWL"},
    {44, "PWOPER_LOCALMAINT"},
    {45, "PWOPER_FINANCINQ"},
    {46, "PWOPER_ADDRVERIF"},
    {47, "PWOPER_SALEPRE"},
    {48, "PWOPER_LOYCREDIT"},
    {49, "PWOPER_LOYCREDVOID"},
    {50, "PWOPER_LOYDEBIT"},
    {51, "PWOPER_LOYDEBVOID"},
    {52, "PWOPER_BILLPAYMENT"},
    {53, "PWOPER_DOCPAYMENTQ"},
    {54, "PWOPER_LOGON"},
    {55, "PWOPER_SRCHPREAUTH"},
    {56, "PWOPER_ADDPREAUTH"},
    {57, "PWOPER_VOID"},
    {64, "PWOPER_STATISTICS"},
    {65, "PWOPER_CARDPAYMENT"},
    {68, "PWOPER_CARDPAYMENTVOID"},
    {69, "PWOPER_CASHWDRWLVOID"},
    {70, "PWOPER_CARDUNLOCK"},
    {72, "PWOPER_UPDATEDCHIP"},
    {73, "PWOPER_RPTPROMOTIONAL"},
    {74, "PWOPER_SALESUMMARY"},
    {75, "PWOPER_STATISTICSAUTHORIZER"},
    {76, "PWOPER_OTHERADMIN"},
    {78, "PWOPER_BILLPAYMENTVOID"},
    {240, "PWOPER_TSTKEY"},
    {241, "PWOPER_EXPORTLOGS"},
    {250, "PWOPER_COMMONDATA"},
    {251, "PWOPER_SHOWPDC"},
    {252, "PWOPER_VERSION"},
    {253, "PWOPER_CONFIG"},
    {254, "PWOPER_MAINTENANCE"},
};

// These codes need more than 16 bits. The seven from 78129 to 602417 differ only above the low
// half: 78129 is 65536 + 12593 and 143665 is 2 * 65536 + 12593. Cut to 16 bits they would all
// become 12593, which has no row.
const EntradaPGWeb kPwCnf[] = {
    {289, "PWCNF_CNF_AUTO"},        {12833, "PWCNF_CNF_MANU_AUT"},   {12849, "PWCNF_REV_MANU_AUT"},
    {78129, "PWCNF_REV_PRN_AUT"},   {143665, "PWCNF_REV_DISP_AUT"},  {209201, "PWCNF_REV_COMM_AUT"},
    {274737, "PWCNF_REV_ABORT"},    {471345, "PWCNF_REV_OTHER_AUT"}, {536881, "PWCNF_REV_PWR_AUT"},
    {602417, "PWCNF_REV_FISC_AUT"},
};

// Apart from PWRET_OK, which is 0, the codes are negative. A gap keeps its sign in the fallback
// name: -2476 has no row and prints as "PWRET_-2476".
const EntradaPGWeb kPwRet[] = {
    {-2599, "PWRET_FROMHOSTPENDTRN"},
    {-2598, "PWRET_FROMHOSTPOSAUTHERR"},
    {-2597, "PWRET_FROMHOSTUSRAUTHERR"},
    {-2596, "PWRET_FROMHOST"},
    {-2595, "PWRET_TLVERR"},
    {-2594, "PWRET_SRVINVPARAM"},
    {-2593, "PWRET_REQPARAM"},
    {-2592, "PWRET_HOSTCONNUNK"},
    {-2591, "PWRET_INTERNALERR"},
    {-2590, "PWRET_BLOCKED"},
    {-2589, "PWRET_FROMHOSTTRNNFOUND"},
    {-2588, "PWRET_PARAMSFILEERR"},
    {-2587, "PWRET_NOCARDENTMODE"},
    {-2586, "PWRET_INVALIDVIRTMERCH"},
    {-2585, "PWRET_HOSTTIMEOUT"},
    {-2584, "PWRET_CONFIGREQUIRED"},
    {-2583, "PWRET_HOSTCONNERR"},
    {-2582, "PWRET_HOSTCONNLOST"},
    {-2581, "PWRET_FILEERR"},
    {-2580, "PWRET_PINPADERR"},
    {-2579, "PWRET_MAGSTRIPEERR"},
    {-2578, "PWRET_PPCRYPTERR"},
    {-2577, "PWRET_SSLCERTERR"},
    {-2576, "PWRET_SSLNCONN"},
    {-2575, "PWRET_GPRSATTACHFAILED"},
    {-2574, "PWRET_EMVDENIEDCARD"},
    {-2573, "PWRET_EMVDENIEDHOST"},
    {-2572, "PWRET_NOLINE"},
    {-2571, "PWRET_NOANSWER"},
    {-2570, "PWRET_SYNCERROR"},
    {-2569, "PWRET_CRCERR"},
    {-2568, "PWRET_DECOMPERR"},
    {-2567, "PWRET_PROTERR"},
    {-2566, "PWRET_NOSIM"},
    {-2565, "PWRET_SIMERROR"},
    {-2564, "PWRET_SIMBLOCKED"},
    {-2563, "PWRET_PPPNEGFAILED"},
    {-2562, "PWRET_WIFICONNERR"},
    {-2561, "PWRET_WIFINOTFOUND"},
    {-2560, "PWRET_COMPERR"},
    {-2559, "PWRET_INVALIDCPFCNPJ"},
    {-2558, "PWRET_APNERROR"},
    {-2557, "PWRET_WIFIAUTHERROR"},
    {-2556, "PWRET_QRCODEERR"},
    {-2555, "PWRET_QRCODENOTSUPPORTED"},
    {-2554, "PWRET_QRCODENOTFOUND"},
    {-2553, "PWRET_DEFAULT_COMM_ERROR"},
    {-2552, "PWRET_CTLSMAGSTRIPENOTALLOW"},
    {-2551, "PWRET_PARAMSFILEERRSIZE"},
    {-2550, "PWRET_EXPLOGMEMERR"},
    {-2549, "PWRET_EXPLOGPOSTERR"},
    {-2548, "PWRET_EXPLOGCONFIGERR"},
    {-2499, "PWRET_INVPARAM"},
    {-2498, "PWRET_NOTINST"},
    {-2497, "PWRET_MOREDATA"},
    {-2496, "PWRET_NODATA"},
    {-2495, "PWRET_DISPLAY"},
    {-2494, "PWRET_INVCALL"},
    {-2493, "PWRET_NOTHING"},
    {-2492, "PWRET_BUFOVFLW"},
    {-2491, "PWRET_CANCEL"},
    {-2490, "PWRET_TIMEOUT"},
    {-2489, "PWRET_PPNOTFOUND"},
    {-2488, "PWRET_TRNNOTINIT"},
    {-2487, "PWRET_DLLNOTINIT"},
    {-2486, "PWRET_FALLBACK"},
    {-2485, "PWRET_WRITERR"},
    {-2484, "PWRET_PPCOMERR"},
    {-2483, "PWRET_NOMANDATORY"},
    {-2482, "PWRET_INVALIDTRN"},
    {-2481, "PWRET_OFFINVCAP"},
    {-2480, "PWRET_OFFNOCARDENTMODE"},
    {-2479, "PWRET_OFFINVCARDENTMODE"},
    {-2478, "PWRET_OFFNOTABLECARDRANGE"},
    {-2477, "PWRET_OFFNOTABLEPRODUCT"},
    {-2475, "PWRET_OFFNOCARDFULLPAN"},
    {-2474, "PWRET_OFFINVCARDEXPDT"},
    {-2473, "PWRET_OFFCARDEXP"},
    {-2472, "PWRET_OFFNOTRACKS"},
    {-2471, "PWRET_OFFTRACKERR"},
    {-2470, "PWRET_OFFCHIPMANDATORY"},
    {-2469, "PWRET_OFFINVCARD"},
    {-2468, "PWRET_OFFINVCURR"},
    {-2467, "PWRET_OFFINVAMOUNT"},
    {-2466, "PWRET_OFFGREATERAMNT"},
    {-2465, "PWRET_OFFLOWERAMNT"},
    {-2464, "PWRET_OFFGREATERINST"},
    {-2463, "PWRET_OFFLOWERINST"},
    {-2462, "PWRET_OFFINVCARDTYPE"},
    {-2461, "PWRET_OFFINVFINTYPE"},
    {-2460, "PWRET_OFFINVINST"},
    {-2459, "PWRET_OFFGREATERINSTNUM"},
    {-2458, "PWRET_OFFLOWERINSTNUM"},
    {-2457, "PWRET_OFFMANDATORYCVV"},
    {-2456, "PWRET_OFFINVLASTFOUR"},
    {-2455, "PWRET_OFFNOAID"},
    {-2454, "PWRET_OFFNOFALLBACK"},
    {-2453, "PWRET_OFFNOPINPAD"},
    {-2452, "PWRET_OFFNOAPOFF"},
    {-2451, "PWRET_OFFTRNNEEDPP"},
    {-2450, "PWRET_OFFCARDNACCEPT"},
    {-2449, "PWRET_OFFTABLEERR"},
    {-2448, "PWOFF_OFFMAXTABERR"},
    {-2447, "PWRET_OFFINTERNAL1"},
    {-2446, "PWRET_OFFINTERNAL2"},
    {-2445, "PWRET_OFFINTERNAL3"},
    {-2444, "PWRET_OFFINTERNAL4"},
    {-2443, "PWRET_OFFINTERNAL5"},
    {-2442, "PWRET_OFFINTERNAL6"},
    {-2441, "PWRET_OFFINTERNAL7"},
    {-2440, "PWRET_OFFINTERNAL8"},
    {-2439, "PWRET_OFFINTERNAL9"},
    {-2438, "PWRET_OFFINTERNAL10"},
    {-2437, "PWRET_OFFINTERNAL11"},
    {-2436, "PWRET_OFFNOPRODUCT"},
    {-2435, "PWRET_OFFINTERNAL12"},
    {-2434, "PWRET_OFFINTERNAL13"},
    {-2433, "PWRET_OFFINTERNAL14"},
    {-2432, "PWRET_NOPINPAD"},
    {-2431, "PWRET_OFFINTERNAL15"},
    {-2430, "PWRET_OFFINTERNAL16"},
    {-2429, "PWRET_ABECSERRCOM"},
    {-2428, "PWRET_OFFCFGNOCARDRANGE"},
    {-2427, "PWRET_OFFCFGNOPRODUCT"},
    {-2426, "PWRET_OFFCFGNOTRANSACTION"},
    {-2425, "PWRET_OFFINTERNAL17"},
    {-2424, "PWRET_OFFINTERNAL18"},
    {-2423, "PWRET_PPABORT"},
    {-2422, "PWRET_OFFINTERNAL19"},
    {-2421, "PWRET_PPERRTREATMENT"},
    {-2420, "PWRET_INVPAYMENTMODE"},
    {-2419, "PWRET_OFFINVALIDOPER"},
    {-2418, "PWRET_OFFINTERNAL20"},
    {-2417, "PWRET_OFFINTERNAL21"},
    {-2200, "PWRET_PPS_XXX"},
    {-2185, "PWRET_PPS_CTLSSAPPNAUT"},
    {-2184, "PWRET_PPS_CTLSSAPPNAV"},
    {-2183, "PWRET_PPS_CTLSSPROBLEMS"},
    {-2182, "PWRET_PPS_CTLSSINVALIDAT"},
    {-2181, "PWRET_PPS_CTLSSCOMMERR"},
    {-2180, "PWRET_PPS_CTLSSMULTIPLE"},
    {-2176, "PWRET_PPS_ERRFALLBACK"},
    {-2175, "PWRET_PPS_VCINVCURR"},
    {-2174, "PWRET_PPS_CARDNOTEFFECT"},
    {-2173, "PWRET_PPS_LIMITEXC"},
    {-2172, "PWRET_PPS_NOBALANCE"},
    {-2171, "PWRET_PPS_CARDAPPNAUT"},
    {-2170, "PWRET_PPS_CARDAPPNAV"},
    {-2169, "PWRET_PPS_CARDINVDATA"},
    {-2168, "PWRET_PPS_CARDPROBLEMS"},
    {-2167, "PWRET_PPS_CARDINVALIDAT"},
    {-2166, "PWRET_PPS_CARDERRSTRUCT"},
    {-2165, "PWRET_PPS_CARDEXPIRED"},
    {-2164, "PWRET_PPS_CARDNAUTH"},
    {-2163, "PWRET_PPS_CARDBLOCKED"},
    {-2162, "PWRET_PPS_CARDINV"},
    {-2161, "PWRET_PPS_ERRCARD"},
    {-2160, "PWRET_PPS_DUMBCARD"},
    {-2152, "PWRET_PPS_SAMINV"},
    {-2151, "PWRET_PPS_NOSAM"},
    {-2150, "PWRET_PPS_SAMERR"},
    {-2144, "PWRET_PPS_PINBUSY"},
    {-2143, "PWRET_PPS_NOCARD"},
    {-2142, "PWRET_PPS_ERRPIN"},
    {-2141, "PWRET_PPS_MCDATAERR"},
    {-2140, "PWRET_PPS_INTERR"},
    {-2134, "PWRET_PPS_COMMTOUT"},
    {-2133, "PWRET_PPS_RSPERR"},
    {-2132, "PWRET_PPS_UNKNOWNSTAT"},
    {-2131, "PWRET_PPS_COMMERR"},
    {-2130, "PWRET_PPS_PORTERR"},
    {-2122, "PWRET_PPS_NOAPPSLIC"},
    {-2121, "PWRET_PPS_TABERR"},
    {-2120, "PWRET_PPS_TABEXP"},
    {-2118, "PWRET_PPS_NOFUNC"},
    {-2117, "PWRET_PPS_INVMODEL"},
    {-2116, "PWRET_PPS_EXECERR"},
    {-2115, "PWRET_PPS_NOTOPEN"},
    {-2114, "PWRET_PPS_ALREADYOPEN"},
    {-2113, "PWRET_PPS_CANCEL"},
    {-2112, "PWRET_PPS_TIMEOUT"},
    {-2111, "PWRET_PPS_INVPARM"},
    {-2110, "PWRET_PPS_INVCALL"},
    {-2108, "PWRET_PPS_BACKSP"},
    {-2107, "PWRET_PPS_F4"},
    {-2106, "PWRET_PPS_F3"},
    {-2105, "PWRET_PPS_F2"},
    {-2104, "PWRET_PPS_F1"},
    {-2102, "PWRET_PPS_NOTIFY"},
    {-2101, "PWRET_PPS_PROCESSING"},
    {-2100, "PWRET_PPS_OK"},
    {-402, "PWRET_PPS_CANCEL2"},
    {-400, "PWRET_PPS_TIMEOUT2"},
    {0, "PWRET_OK"},
};

// Names for the one-byte data type that PWGetDataPGWeb::TipoDeDado reads from a request. The
// values 4, 7, 8 and 15 have no row, so a request of type 15 prints as "PWDAT_15".
const EntradaPGWeb kPwDat[] = {
    {1, "PWDAT_MENU"},      {2, "PWDAT_TYPED"},        {3, "PWDAT_CARDINF"},   {5, "PWDAT_PPENTRY"},
    {6, "PWDAT_PPENCPIN"},  {9, "PWDAT_CARDOFF"},      {10, "PWDAT_CARDONL"},  {11, "PWDAT_PPCONF"},
    {12, "PWDAT_BARCODE"},  {13, "PWDAT_PPREMCRD"},    {14, "PWDAT_PPGENCMD"}, {16, "PWDAT_PPDATAPOSCNF"},
    {17, "PWDAT_USERAUTH"}, {18, "PWDAT_DSPCHECKOUT"}, {19, "PWDAT_TSTKEY"},   {20, "PWDAT_DSPQRCODE"},
};

// Holds the PWVAL values only. The extra validations 100 to 102 that a
// TZEDiTEFPGWebAPIDefinicaoCampo may carry are not listed, so 100 prints as "PWVAL_100".
const EntradaPGWeb kPwVal[] = {
    {0, "PWVAL_Nenhuma"}, {1, "PWVAL_NaoVazio"}, {2, "PWVAL_Modulo10"},       {3, "PWVAL_CPF_CNPJ"},
    {4, "PWVAL_MMAA"},    {5, "PWVAL_DDMMAA"},   {6, "PWVAL_DuplaDigitacao"},
};

// The values 4, 5 and 6 have no row and print with their number, for instance "PWTYP_5".
const EntradaPGWeb kPwTyp[] = {
    {0, "PWTYP_ReadOnly"}, {1, "PWTYP_Numerico"},   {2, "PWTYP_Alfabetico"},
    {3, "PWTYP_AlfaNume"}, {7, "PWTYP_AlfaNumEsp"},
};

// The codes run from 1 to 14 without a gap. Zero is not among them and prints as "PWDPIN_0".
const EntradaPGWeb kPwDpin[] = {
    {1, "PWDPIN_DIGITE_O_DDD"},
    {2, "PWDPIN_REDIGITE_O_DDD"},
    {3, "PWDPIN_DIGITE_O_TELEFONE"},
    {4, "PWDPIN_REDIGITE_O_TELEFONE"},
    {5, "PWDPIN_DIGITE_DDD_TELEFONE"},
    {6, "PWDPIN_REDIGITE_DDD_TELEFONE"},
    {7, "PWDPIN_DIGITE_O_CPF"},
    {8, "PWDPIN_REDIGITE_O_CPF"},
    {9, "PWDPIN_DIGITE_O_RG"},
    {10, "PWDPIN_REDIGITE_O_RG"},
    {11, "PWDPIN_DIGITE_OS_4_ULTIMOS_DIGITOS"},
    {12, "PWDPIN_DIGITE_CODIGO_DE_SEGURANCA"},
    {13, "PWDPIN_DIGITE_O_CNPJ"},
    {14, "PWDPIN_REDIGITE_O_CNPJ"},
};

// Takes the table by reference to an array, so the compiler deduces its length: a row can be added
// without updating a count or an end marker. Returns null when the code has no row, and the caller
// must test for that before using the text.
template <std::size_t N> const char* BuscarNomePGWeb(const EntradaPGWeb (&tabela)[N], long long codigo)
{
    // A linear scan, so the tables need not be sorted. If a code were entered twice, the first row
    // would win and the second would never be seen.
    const auto it = std::find_if(std::begin(tabela), std::end(tabela),
                                 [codigo](const EntradaPGWeb& e) { return e.codigo == codigo; });
    // Null rather than an empty text marks a missing code, which lets PWINFOTemNome tell a named
    // code from an unnamed one.
    return it == std::end(tabela) ? nullptr : it->nome;
}

// Gives a printable name for any code, so callers need no branch for unknown ones. The prefix
// should match the one used in the table, because it is all that tells the reader which family an
// unnamed number belongs to.
template <std::size_t N>
QString NomeOuPrefixoPGWeb(const EntradaPGWeb (&tabela)[N], long long codigo, const char* prefixo)
{
    if (const char* nome = BuscarNomePGWeb(tabela, codigo))
        return QString::fromLatin1(nome);
    // The number is kept in decimal so that a code the table lacks can still be identified from
    // the printed text.
    return QString::fromLatin1(prefixo) + QString::number(codigo);
}

} // namespace

QString NomePWINFO(std::uint16_t c)
{
    return NomeOuPrefixoPGWeb(kPwInfo, c, "PWINFO_");
}
// The parameter is signed on purpose. Widening keeps -2498 as -2498, which finds PWRET_NOTINST;
// the same 16 bits taken as unsigned would be 63038 and match no row.
QString NomePWRET(std::int16_t c)
{
    return NomeOuPrefixoPGWeb(kPwRet, c, "PWRET_");
}
// The byte is widened to long long before it is formatted, so an unnamed code prints as digits and
// not as a character.
QString NomePWOPER(std::uint8_t c)
{
    return NomeOuPrefixoPGWeb(kPwOper, c, "PWOPER_");
}
// Takes all 32 bits, since the high half is what separates most of the PWCNF codes.
QString NomePWCNF(std::uint32_t c)
{
    return NomeOuPrefixoPGWeb(kPwCnf, c, "PWCNF_");
}
QString NomePWDAT(std::uint8_t c)
{
    return NomeOuPrefixoPGWeb(kPwDat, c, "PWDAT_");
}
QString NomePWVAL(std::uint8_t c)
{
    return NomeOuPrefixoPGWeb(kPwVal, c, "PWVAL_");
}
QString NomePWTYP(std::uint8_t c)
{
    return NomeOuPrefixoPGWeb(kPwTyp, c, "PWTYP_");
}
QString NomePWDPIN(std::uint16_t c)
{
    return NomeOuPrefixoPGWeb(kPwDpin, c, "PWDPIN_");
}
// Asks the table directly, because NomePWINFO also returns a text for codes without a row and so
// cannot answer this. Both use the same table and therefore agree: 0 is named, 1 is not.
bool PWINFOTemNome(std::uint16_t c)
{
    return BuscarNomePGWeb(kPwInfo, c) != nullptr;
}

// Maps the short currency codes 0, 1 and 2 to the ISO 4217 numbers of the real, the US dollar and
// the euro. Any other value passes through unchanged, so a caller that already holds 986 gets 986
// back.
int MoedaParaISO4217(int moeda)
{
    switch (moeda) {
    case 0:
        return 986;
    case 1:
        return 840;
    case 2:
        return 978;
    default:
        return moeda;
    }
}

// Reverses MoedaParaISO4217 for the real, the US dollar and the euro. Outside these three the way
// back is not guaranteed, because the default case keeps only part of the number.
int ISO4217ParaMoeda(int codigo)
{
    switch (codigo) {
    case 986:
        return 0;
    case 840:
        return 1;
    case 978:
        return 2;
    default:
        // Keeps the low byte, so the result stays within 0 to 255. For example, 826 becomes 58,
        // and MoedaParaISO4217 would then leave it at 58.
        return codigo & 0xFF;
    }
}

// Compares part by part from the left and returns -1, 0 or 1. Numeric parts compare as numbers, so
// "4.0.10" is above "4.0.9", where a plain text comparison would say the opposite. Spaces around a
// part are ignored.
int CompararVersaoPGWeb(const QString& a, const QString& b)
{
    const QStringList pa = a.split('.');
    const QStringList pb = b.split('.');
    // Runs to the length of the longer version, so its extra parts still count: "4.0.1" is above
    // "4.0".
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        // A part past the end of the shorter version becomes an empty text instead of an index out
        // of range.
        const QString x = i < pa.size() ? pa[i].trimmed() : QString();
        const QString y = i < pb.size() ? pb[i].trimmed() : QString();
        // An empty part counts as a valid zero. toULongLong reports failure on an empty text,
        // which would send the pair to the text comparison and put "4.0" below "4.0.0" instead of
        // equal to it.
        bool okx = x.isEmpty(), oky = y.isEmpty();
        const qulonglong nx = x.isEmpty() ? 0 : x.toULongLong(&okx);
        const qulonglong ny = y.isEmpty() ? 0 : y.toULongLong(&oky);
        // Both parts must be numeric to compare as numbers. If either has letters, or is too large
        // for 64 bits, the pair falls back to text, so "2b" against "10" is decided by its first
        // character.
        if (okx && oky) {
            // The first differing part settles the result; equal ones, including "01" and "1", let
            // the loop go on.
            if (nx != ny)
                return nx < ny ? -1 : 1;
        } else if (const int c = QString::compare(x, y); c != 0) {
            // QString::compare promises only the sign of its result, so it is reduced to -1 or 1
            // to match the numeric branch.
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

// Decodes a twelve-digit time laid out as year, month, day, hour, minute and second, two digits
// each. With agora in 2024, "240315143000" gives 15 March 2024 at 14:30:00. Text that does not fit
// gives a null QDateTime, which the caller must test for. The result is not compared with agora,
// so it may lie in the past.
QDateTime DecodificarHoraIdlePGWeb(const QString& texto, const QDateTime& agora)
{
    const QString t = texto.trimmed();
    // The length is tested along with the digits, so the fixed slices below stay inside the text.
    if (t.size() != 12 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    // The text has only two digits for the year, so the century comes from agora: integer division
    // turns 2024 into 20, then 2000. Without it, QDate would take 24 as the year 24.
    const int seculo = agora.date().year() / 100 * 100;
    const QDate data(seculo + t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt());
    const QTime hora(t.mid(6, 2).toInt(), t.mid(8, 2).toInt(), t.mid(10, 2).toInt());
    // Twelve digits can still name an impossible moment, such as 30 February or hour 24. Qt marks
    // these as invalid instead of rolling them over, and they end as a null result.
    if (!data.isValid() || !hora.isValid())
        return {};
    // The digits carry no time zone, so they are read as wall-clock time in the zone of agora.
    return QDateTime(data, hora, agora.timeZone());
}

// Works on raw bytes, before any decoding, and writes those outside the plain range as a
// hexadecimal escape: a carriage return becomes \x0D and the byte E7 becomes \xE7. It masks
// nothing, so sensitive values need masking separately.
QString EscaparValorPGWeb(const QByteArray& valor)
{
    QString r;
    for (const char ch : valor) {
        // Plain char may be signed, in which case the byte E7 would be -25 and not print as its
        // two hexadecimal digits; as unsigned it is 231.
        const auto b = static_cast<unsigned char>(ch);
        // Padding to two digits gives each escape a fixed width, so 10 prints as 0A and not A.
        // Only the digits are put in upper case; the x stays small.
        if (b < 0x20 || b > 127)
            r += QStringLiteral("\\x") + QString::number(b, 16).rightJustified(2, QChar('0')).toUpper();
        else
            r += QChar(b);
    }
    return r;
}

// Works on decoded text and replaces the characters below 32 with their ASCII names, so a line
// break inside a value cannot split a log entry: A, carriage return, B becomes "A[CR]B". Accented
// letters pass unchanged, and nothing is masked.
QString TraduzirParaLogPGWeb(const QString& texto)
{
    // The index is the character code itself, so the order must stay as it is: position 10 is [LF]
    // and position 13 is [CR].
    static const char* const kTagsControle[32] = {
        "[NUL]", "[SOH]", "[STX]", "[ETX]", "[EOT]", "[ENQ]", "[ACK]", "[BEL]", "[BS]",  "[HT]",  "[LF]",
        "[VT]",  "[FF]",  "[CR]",  "[SO]",  "[SI]",  "[DLE]", "[DC1]", "[DC2]", "[DC3]", "[DC4]", "[NAK]",
        "[SYN]", "[ETB]", "[CAN]", "[EM]",  "[SUB]", "[ESC]", "[FS]",  "[GS]",  "[RS]",  "[US]"};
    QString r;
    // The test against 32 also guards the index, since the array has exactly 32 entries.
    for (const QChar c : texto)
        r += c.unicode() < 32 ? QString::fromLatin1(kTagsControle[c.unicode()]) : QString(c);
    return r;
}

// Replaces every character with an asterisk and keeps the length, so "1234" becomes "****" and an
// empty value stays empty.
QString MascararCapturaPGWeb(const QString& valor)
{
    return QString(valor.size(), QChar('*'));
}

// Decides which identifications hold a password. MascararValorPGWeb relies on it, so a further
// password identification must be added here to be blanked there.
bool SenhaPGWeb(std::uint16_t identificacao)
{
    return identificacao == PWINFO_AUTHMNGTUSER || identificacao == PWINFO_AUTHTECHUSER ||
           identificacao == PWINFO_PPPPWD;
}

// Chooses the masking by identification, not by looking at the value. A secret filed under an
// identification not tested here comes back readable, so a value typed hidden has to be blanked by
// other means, as the oculto flag of IncluirParametro provides.
QString MascararValorPGWeb(std::uint16_t identificacao, const QString& valor)
{
    // The expiry date and the passwords are blanked out whole.
    if (identificacao == PWINFO_CARDEXPDATE || SenhaPGWeb(identificacao))
        return MascararCapturaPGWeb(valor);
    if (identificacao != PWINFO_CARDFULLPAN)
        return valor;
    // Four characters stay visible only when the card number is longer than that. A number of 16
    // digits shows 12 asterisks and its last four, while one of four or fewer would otherwise
    // appear whole and is starred completely.
    const qsizetype visiveis = valor.size() > 4 ? 4 : 0;
    // The asterisks and the visible tail add up to the original length. With no visible
    // characters, right(0) adds nothing.
    return QString(valor.size() - visiveis, QChar('*')) + valor.right(visiveis);
}
