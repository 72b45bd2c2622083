#pragma once

#include "boleto/engine/decimal.h"
#include "boleto/engine/tabela_campos.h"
#include "boleto/legacy/modelo.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// A bank of the older family as data: identity, the nosso-número digit, the free field and the
// printed texts, the record tables of its remittances and the field tables of its returns, its
// code tables, and hooks for the few rules that are its own. The family's driver walks it.
namespace boleto::legado {

struct DescricaoBancoLegado;

// What a record's fields are read from while it is written.
struct ContextoLegado
{
    const DescricaoBancoLegado& banco;
    const TRLBArquivoCobranca* arquivo = nullptr;
    // The record's title; the first title for the file's own records.
    const TRLBTitulo* titulo = nullptr;
    // The title's index in the list, and the lines already written.
    int indice = 0;
    int linhas = 0;
    // The titles written so far and the sum of their amounts (trailers).
    int titulos = 0;
    Decimal total{};
    // The title's command code, from the remittance's table.
    QString comando{};

    const TRLBTitulo& t() const { return *titulo; }
    const TrlCedente& cedente() const { return titulo->Cedente; }
    const TRLContaBancaria& conta() const { return titulo->Cedente.ContaBancaria; }
    const TrlPessoa& sacado() const { return titulo->Sacado; }
    const TRLBArquivoCobranca& a() const { return *arquivo; }
};

using CampoLegado = CampoDe<ContextoLegado>;
using RegistroLegado = LayoutDe<ContextoLegado>;

// The four printed texts of FormatarBoleto; what a bank does not set keeps the caller's value.
struct TextosBoleto
{
    QString AgenciaCodigoCedente{};
    QString NossoNumero{};
    QString Carteira{};
    QString EspecieDocumento{};
};

// A remittance in one layout: the file's records, the records of each title and the trailers.
struct RemessaLegada
{
    enum class Conferencia {
        CadaTitulo,         // each title's bank is checked when its turn comes
        TodosAntes,         // every title before anything is written
        PrimeiroAntesECada, // the first before the headers, then each in its turn
        SoOPrimeiro,        // the first only
    };

    std::vector<RegistroLegado> cabecalho{};
    std::vector<RegistroLegado> detalhe{};
    std::vector<RegistroLegado> rodape{};
    Conferencia conferencia = Conferencia::CadaTitulo;
    // "O título (Nosso Número: %s) não pertence ao banco %s (%s)" rather than "Titulo não pertence
    // ao banco %s - %s".
    bool recusaComNossoNumero = false;
    // Commands by occurrence type; a type without a code takes comandoPadrao, or, when that is
    // empty, is refused with mensagemComando (the common message when empty).
    std::vector<std::pair<TTipoOcorrencia, const char*>> comandos{};
    QString comandoPadrao{};
    QString mensagemComando{};
};

// A field of a return line and what is done with its text.
struct CampoLido
{
    int inicio{};
    int fim{};
    const char* nome{};
    std::function<void(TRLBTitulo&, const QString&)> ler{};
};

// The reading of a CNAB 400 return: the header checks, where the file's number and date lie, and
// the detail fields.
struct Retorno400Legado
{
    int minimoLinhas = 1;
    // The header's text is checked before the line's width (bank 341's order).
    bool cabecalhoAntesDaLargura = false;
    bool conferirLargura = true;
    // Ends the message of a header that is not a collection return: " com layout CNAB400" or "".
    QString sufixoNaoCobranca = QStringLiteral(" com layout CNAB400");
    int numeroInicio = 0;
    int numeroFim = 0;
    // A file number or date of zeros or blanks reads as none rather than being refused.
    bool vaziosComoZero = false;
    std::vector<CampoLido> detalhe{};
};

// Occurrence codes of a return: the type each gives and the text VerificaOcorrenciaOriginal
// answers (empty where the bank has none).
struct OcorrenciaLegada
{
    int codigo;
    TTipoOcorrencia tipo;
    const char* texto;
};
struct MotivoLegado
{
    int codigo;
    const char* texto;
};

// What an operation called by name takes: each uses the arguments of its contract and refuses a
// call without them.
struct ArgumentosOperacao
{
    const TRLBTitulo* titulo = nullptr;
    TRLBArquivoCobranca* arquivo = nullptr;
    // The remittance's lines (written) or the return's (read).
    QStringList* linhas = nullptr;
    TextosBoleto* textos = nullptr;
    // The code VerificaOcorrenciaOriginal and VerificaMotivoRejeicaoComando look up.
    QString codigo{};
};
using Resultado = std::variant<std::monostate, QString, quint8, bool>;
// An operation a bank offers by name beyond the common seven.
struct OperacaoLegada
{
    const char* nome;
    Resultado (*executar)(const DescricaoBancoLegado&, ArgumentosOperacao&);
};

struct DescricaoBancoLegado
{
    QString codigo;
    QString nome;
    quint8 imagem = 0;

    std::function<QString(const TRLBTitulo&)> digitoNossoNumero{};
    // The 25 positions of the bar code's free field, walked by the same writer as the records.
    RegistroLegado campoLivre{};
    std::function<void(const TRLBTitulo&, TextosBoleto&)> formatarBoleto{};

    std::optional<RemessaLegada> remessa400{};
    std::optional<RemessaLegada> remessa240{};
    // The message a remittance in a layout the bank does not write stops with, by layout; none
    // means nothing is written and the answer is false. With limparAoRecusar the list is cleared
    // first.
    std::array<QString, 3> recusaRemessa{};
    bool limparAoRecusar = false;

    std::optional<Retorno400Legado> retorno400{};
    // Bank 104's own CNAB 240 reader.
    std::function<bool(const DescricaoBancoLegado&, TRLBArquivoCobranca&, const QStringList&)>
        lerRetorno240{};
    // A CNAB 240 return is recognised and not read (true, no titles) unless this names a refusal.
    QString recusaLeitura240{};
    // Every return is refused with this, the holder untouched.
    QString recusaLeitura{};
    // Only CNAB 400 returns: any other width is refused by the 400 reader itself.
    bool soLeitura400 = false;

    std::vector<OcorrenciaLegada> ocorrencias{};
    // An occurrence code of two characters is read as a number (a code that is not one is refused)
    // rather than looked up as it stands.
    bool ocorrenciaNumerica = false;
    std::vector<MotivoLegado> motivos{};
    // What a detail's occurrence and motive fields give, when the bank reads them (the line and
    // the title being read).
    std::function<void(const DescricaoBancoLegado&, TRLBTitulo&, const QString&)> lerOcorrencia{};

    std::vector<OperacaoLegada> operacoes{};
};

// The family's driver: the common operations walked over a description.
QString CampoLivreLegado(const DescricaoBancoLegado& banco, const TRLBTitulo& titulo);
bool GerarRemessaLegada(const DescricaoBancoLegado& banco, TRLBArquivoCobranca& arquivo, QStringList& linhas);
// Writes the layout's file whatever the holder's Layout says.
bool EscreverRemessa(const DescricaoBancoLegado& banco, const RemessaLegada& remessa,
                     const TRLBArquivoCobranca& arquivo, QStringList& linhas);
bool LerRetornoLegado(const DescricaoBancoLegado& banco, TRLBArquivoCobranca& arquivo,
                      const QStringList& linhas);
bool LerRetorno400(const DescricaoBancoLegado& banco, TRLBArquivoCobranca& arquivo,
                   const QStringList& linhas);
// Reads the fields of a return line into the title; a field that cannot be read is refused
// naming it and its positions.
void LerCamposLidos(const std::vector<CampoLido>& campos, TRLBTitulo& titulo, const QString& linha);
// The text of an occurrence code ("  " and codes the bank does not list give an empty text).
QString VerificaOcorrenciaOriginal(const DescricaoBancoLegado& banco, const QString& codigo);
TTipoOcorrencia TipoDaOcorrencia(const DescricaoBancoLegado& banco, int codigo);
// The motive's text by its code, or empty.
QString TextoDoMotivo(const std::vector<MotivoLegado>& motivos, int codigo);
// The same for a code of two digits as read; blanks or anything but digits give an empty text.
QString TextoDoMotivo(const std::vector<MotivoLegado>& motivos, const QString& codigo);
// "Banco 001 - BANCO DO BRASIL, título 123": whom a refused value belongs to.
QString IdentificarTitulo(const DescricaoBancoLegado& banco, const TRLBTitulo* titulo);

// Helpers for the record tables of the banks.
namespace campo {
using enum TipoCampo;
using Fonte = CampoLegado::Fonte;
CampoLegado Fixo(int inicio, int fim, const char* texto);
CampoLegado Brancos(int inicio, int fim);
CampoLegado Zeros(int inicio, int fim);
// N(w) and A(w) of a value, in the field's width.
CampoLegado Num(int inicio, int fim, const QString& nome,
                std::function<QString(const ContextoLegado&)> fonte);
CampoLegado Txt(int inicio, int fim, const QString& nome,
                std::function<QString(const ContextoLegado&)> fonte);
// Left-aligned zero-filled, right-aligned blank-filled, and as stored.
CampoLegado ZerosDireita(int inicio, int fim, const QString& nome,
                         std::function<QString(const ContextoLegado&)> fonte);
CampoLegado BrancosEsquerda(int inicio, int fim, const QString& nome,
                            std::function<QString(const ContextoLegado&)> fonte);
CampoLegado ComoGuardado(int inicio, int fim, const QString& nome,
                         std::function<QString(const ContextoLegado&)> fonte);
CampoLegado Valor(int inicio, int fim, const QString& nome,
                  std::function<Decimal(const ContextoLegado&)> fonte);
CampoLegado DataC(int inicio, int fim, const QString& nome,
                  std::function<QDate(const ContextoLegado&)> fonte);
// The record's line number in the file.
CampoLegado Sequencia(int inicio, int fim);
// The command code of the title.
CampoLegado Comando(int inicio, int fim);
} // namespace campo

// Helpers for the return field tables of the banks.
namespace lido {
CampoLido Valor(int inicio, int fim, const char* nome, Decimal TRLBTitulo::*campo, bool vazioZero = false);
CampoLido Texto(int inicio, int fim, const char* nome, QString TRLBTitulo::*campo);
// The beneficiary account's agency, account number and account digit, as they stand.
CampoLido Agencia(int inicio, int fim);
CampoLido Conta(int inicio, int fim);
CampoLido DigitoConta(int inicio, int fim);
// The occurrence date (ddmmyy), taken as the credit date too.
CampoLido OcorrenciaECredito(int inicio, int fim);
// The payer's name as it stands.
CampoLido NomeDoSacado(int inicio, int fim);
// The beneficiary's registration kind ("01", "02") at 2-3 and document at 4-17.
std::vector<CampoLido> CedenteDoDetalhe400();
// The document's value (153-165), abatement (228-240), discount (241-253) and interest (267-279),
// with the IOF (215-227) and other credits (280-292) where the bank reads them; with vazioZero a
// field of zeros or blanks reads as zero.
std::vector<CampoLido> Valores400(bool iofEOutrosCreditos, bool vazioZero = false);
} // namespace lido

} // namespace boleto::legado
