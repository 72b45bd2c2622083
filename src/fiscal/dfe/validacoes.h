#pragma once

// The checks and key routines the NF-e groups call: tax numbers, codes of states, municipalities
// and countries, access keys, GTIN, NVE and RECOPI, and the UTC offset of a state.

#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/fuso_horario.h"

#include <string>

namespace dfe {

bool ValidarCNPJ(const std::string& digitos);
bool ValidarCPF(const std::string& digitos);
bool ValidarCodigoUF(int cUF);
bool ValidarUF(const std::string& uf);
bool ValidarMunicipio(int codigo);
bool ValidarChave(const std::string& chave);
bool ValidarAAMM(const std::string& aamm);
bool ValidarMod(int modelo, double versao);
bool ValidarISUF(const std::string& isuf);
// 1 when the code is a listed BACEN country code, 0 when only its check digit holds, -1 otherwise.
int ValidarCodigoPais(int codigo);
bool ValidarIE(const std::string& ie, const std::string& uf);
bool ValidarListaServicos(int codigo);
bool ValidarNumeroDI(const std::string& numero);
bool ValidarNRE(const std::string& nre);
bool ValidarDrawback(const std::string& numero);
// Empty when the code is a valid GTIN, else the message to show.
std::string ValidarGTIN(const std::string& codigo);
bool ValidarNVE(const std::string& nve);
bool ValidarRECOPI(const std::string& recopi);
std::string ExecutarAjusteTagNro(bool ajustar, const std::string& nro);

// Access key of 44 digits; a numeric code of 0 or -1 draws a random one different from the number,
// one below -1 gives zeros.
std::string GerarChaveAcesso(int cUF, const DataHora& emissao, const std::string& cnpjCpf, int serie,
                             int modelo, int tpEmis, int nNF, int& cNF);
int ExtrairDigitoChaveAcesso(const std::string& chave);
int ExtrairCodigoChaveAcesso(const std::string& chave);
// Base64 of SHA-1 of the CSRT followed by the access key.
std::string CalcularHashCSRT(const std::string& csrt, const std::string& chave);
// The UTC offset of a date-time, as "-03:00": its own when it was read with one, else the one the
// writer run's time-zone setting gives for the state at that moment.
std::string OffsetUF(const TTimeZoneConf& conf, int cUF, const DataHora& momento);
// yyyy-mm-ddThh:nn:ss followed by that offset.
std::string DataHoraComOffset(const DataHora& momento, int cUF, const TTimeZoneConf& conf);

} // namespace dfe
