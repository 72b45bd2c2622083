#pragma once

#include "fiscal/dfe/tipos_ssl.h"

#include <QDate>
#include <QString>

#include <string_view>

// The 44-character access key (digits, with the letters of an alphanumeric CNPJ in positions 7 to
// 18), the numeric code inside it, the field validators of the writers and
// small XML helpers of signing and schema validation.

QString GerarChaveAcesso(int codigoUF, const QDate& emissao, const QString& cnpjCpf, int serie, int numero,
                         int tipoEmissao, int codigo, int modelo, int siteAutorizador = -1);
int GerarCodigoDFe(int numeroDocumento, int digitos = 8);
bool ValidarCodigoDFe(int codigo, int numeroDocumento, int digitos = 8);
QString FormatarChaveAcesso(const QString& chave);
// The key an Id (or a key as typed or replied) holds: its digits and, in upper case, the letters of
// an alphanumeric CNPJ, without the letters of its prefix ("NFe", "MDFe", "ID"). An Id of digits
// after its prefix gives its digits, as it always did.
QString ChaveDoId(const QString& id);
QString FormatarNumeroDocumentoFiscal(const QString& numero);
bool GerarDigito(int& digito, const QString& chave43);
bool ValidarChave(const QString& chave);
// The same check on a UTF-8 text, without a Qt text per key.
bool ValidarChaveTexto(std::string_view chave);

QString ExtrairModeloChaveAcesso(const QString& chave);
int ExtrairUFChaveAcesso(const QString& chave);
QString ExtrairCNPJCPFChaveAcesso(const QString& chave);
int ExtrairSerieChaveAcesso(const QString& chave);
int ExtrairCodigoChaveAcesso(const QString& chave); // throws EConvertError without model digits
int ExtrairTipoEmissaoChaveAcesso(const QString& chave);
int ExtrairDigitoChaveAcesso(const QString& chave);

bool ValidarAAMM(const QString& aamm);
bool ValidarCodigoUF(int codigo);
bool ValidarUF(const QString& uf);
bool ValidarMunicipio(int codigo);
int ValidarCodigoPais(int codigo); // 1 known, 0 check digit right, -1 wrong
bool ValidarISUF(const QString& isuf);
bool ValidarMod(int modelo, double versao);
bool ValidarListaServicos(int codigo);
bool ValidarNumeroDIDigito(const QString& numero);
bool ValidarNumeroDIAno(const QString& numero);
bool ValidarNRE(const QString& nre);
bool ValidarDrawback(const QString& numero);
bool ValidarRECOPI(const QString& numero);
bool ValidarNVE(const QString& nve);

bool CNPJValido(const QString& cnpj);
bool CPFValido(const QString& cpf);
bool CNPJouCPFValido(const QString& documento);
bool ValidarIE(const QString& ie, const QString& uf);
bool GTINValido(const QString& gtin);
bool PrefixoGTINValido(const QString& gtin);

bool XmlEstaAssinado(const QString& xml);
QString SignatureAlgorithmURIs(const QString& uri, bool comCertificado, const QString& atributosSignature,
                               const QString& atributosSignatureValue, TSSLDgst digest);
QString ExtraiURI(const QString& xml, const QString& elemento,
                  const QString& atributoId = QStringLiteral("Id"));
QString ObterDFeXML(const QString& xml, const QString& grupo, const QString& ns);
QString CalcularHashCSRT(const QString& csrt, const QString& chave);
QString ExecutarAjusteTagNro(bool ajustar, const QString& numero);
