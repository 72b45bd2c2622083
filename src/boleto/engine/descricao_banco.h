#pragma once

#include "boleto/engine/registro.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/tipo_ocorrencia.h"
#include "boleto/engine/tipos.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TZEDiBancoClass;
class TZEDiTitulo;

// A bank as data: identity, widths, check-digit rules, code tables, the position tables of its
// CNAB records and return files, and hooks for the few rules that are its own. The engine
// (TZEDiBancoClass) walks the description; an empty hook or table means the common behaviour.
namespace boleto {

// A code table: mnemonic (document kind, ...) to the bank's code.
struct TabelaCodigos
{
    std::vector<std::pair<QString, QString>> linhas{};
    bool ignorarCaixa = true;
    bool aparar = false;
    // The answer for a value without code; with manterValor the value itself.
    QString padrao{};
    bool manterValor = false;
    // Right-aligns a kept value in two positions (padded left with blanks).
    bool alinharDireita = false;

    QString codigo(const QString& valor) const;
};

// Return occurrence codes of a bank, their types and texts.
struct TabelaOcorrencias
{
    struct Linha
    {
        int codigo{};
        TZEDiTipoOcorrencia tipo{};
        QString texto{};
        // A code read into its type that the type never gives back (another code stands for it).
        bool soLeitura = false;
    };
    std::vector<Linha> linhas{};
    // The type of a code not in the table; toTipoOcorrenciaNenhum for code 0 when zeroNenhum.
    TZEDiTipoOcorrencia tipoPadrao = toRemessaRegistrar;
    bool zeroNenhum = false;
    // The code of a type not in the table (two digits, "" for none).
    QString codigoPadrao{};
    // When the codes of the types are a table of their own (type to code), it goes here.
    std::vector<std::pair<TZEDiTipoOcorrencia, int>> codigosDosTipos{};
};

// Remittance commands: type to code and code to type.
struct TabelaComandos
{
    std::vector<std::pair<int, TZEDiTipoOcorrencia>> linhas{};
    // Types whose code differs from the table's inverse (written only, never read back).
    std::vector<std::pair<TZEDiTipoOcorrencia, int>> soEscrita{};
    QString codigoPadrao = QStringLiteral("01");
    TZEDiTipoOcorrencia tipoPadrao = toRemessaRegistrar;
    // The codes written come from soEscrita alone (the codes read are another table).
    bool soEscritaEscreve = false;
    bool vazia() const { return linhas.empty() && soEscrita.empty(); }
};

// Texts of rejection motives by occurrence type.
struct TabelaMotivos
{
    // OutrosMotivosSemTabela: the "Outros Motivos" text only for a type the table does not list (a
    // listed type's unknown motive is empty); OutrosMotivosComTabela: only for a listed type (an
    // unlisted type gives an empty text).
    enum Padrao { Vazio, OutrosMotivos, NaoReconhecido, OutrosMotivosSemTabela, OutrosMotivosComTabela };
    struct Linha
    {
        std::vector<TZEDiTipoOcorrencia> tipos{};
        QString codigo{};
        QString texto{};
    };
    std::vector<Linha> linhas{};
    // What a motive without text gives: an empty text; the code as two digits and
    // " - Outros Motivos"; or, for a type that has a table, "Código de motivo não reconhecido!".
    Padrao padrao = Vazio;
    // The digits of the code in the "Outros Motivos" text.
    int digitosOutros = 2;
    // Listed types whose unknown motives stay without text whatever the default.
    std::vector<TZEDiTipoOcorrencia> tiposSemPadrao{};
};

// A CNAB 400 remittance: a header, the records of each title (each written when its condition
// holds), a trailer. The checks run before a title's records; the preparation fills values its
// fields share.
struct Remessa400
{
    LayoutRegistro cabecalho{};
    std::vector<LayoutRegistro> detalhe{};
    LayoutRegistro trailer{};
    std::function<void(Contexto&)> conferirTitulo{};
    std::function<void(Contexto&)> prepararTitulo{};
};

// A CNAB 240 remittance of one batch: the segments of each title are numbered in the batch
// (QtdeRegistrosLote counts them); QtdeTitulosLote and ValorTotalTitulos sum the titles. A record
// of width 0 is not written (a layout with one header and one trailer only).
struct Remessa240
{
    LayoutRegistro headerArquivo{};
    LayoutRegistro headerLote{};
    std::vector<LayoutRegistro> segmentos{};
    LayoutRegistro trailerLote{};
    LayoutRegistro trailerArquivo{};
    std::function<void(Contexto&)> conferirTitulo{};
    std::function<void(Contexto&)> prepararTitulo{};
    // Runs before the two header records (a bank that fixes beneficiary data first).
    std::function<void(Contexto&)> antesDoHeader{};
};

using LeituraLinha = std::function<void(Contexto&, TZEDiTitulo&, const QString& linha)>;

// A return file: the bank number's place in the header, the reading of the header (beneficiary
// checks and file data), which lines are details and how their fields fill a title.
struct Retorno400
{
    // Where the header carries the bank's number; 0 for a header without it, which the bank's
    // own header reading recognises.
    int inicioBanco = 77;
    // The header may carry the correspondent's number as well as the bank's.
    bool aceitaCorrespondente = false;
    std::function<void(Contexto&, const QStringList& linhas)> lerCabecalho{};
    QString tiposDetalhe = QStringLiteral("1");
    std::vector<CampoRetorno> detalhe{};
    LeituraLinha aposDetalhe{};
    // Lines of the types in tiposPix: the PIX data of the last title.
    LeituraLinha dadosPix{};
    QString tiposPix = QStringLiteral("4");
    // The nosso-número width while the file is read (the bank's own width comes back after).
    std::function<int(const Contexto&)> tamanhoNossoNumero{};
    // The bank's lines carry no occurrence the reader takes: a title read keeps the type it was
    // made with, and only the value received says it was paid.
    bool semOcorrencia = false;
};

struct Retorno240
{
    // The file carries the correspondent's number in place of the bank's.
    bool numeroCorrespondente = false;
    std::function<void(Contexto&, const QStringList& linhas)> lerCabecalho{};
    std::vector<CampoRetorno> segmentoT{};
    LeituraLinha aposSegmentoT{};
    std::vector<CampoRetorno> segmentoU{};
    LeituraLinha aposSegmentoU{};
    // Segments other than T and U of the last title (W, Y, ...); skipped when empty.
    LeituraLinha outroSegmento{};
    std::function<int(const Contexto&)> tamanhoNossoNumero{};
};

// The hooks of a bank's own rules. Each replaces the common behaviour of the operation of the
// same name; the common behaviour stays callable (boleto::base) for a rule that adds to it.
struct RegrasBanco
{
    using Texto = std::function<QString(TZEDiBancoClass&, TZEDiTitulo&)>;
    using Verificacao = std::function<void(TZEDiBancoClass&)>;

    std::function<int(TZEDiBancoClass&, const QString& carteira, const QString& nossoNumero,
                      const QString& convenio)>
        CalcularTamMaximoNossoNumero{};
    Texto FormatarNossoNumero{};
    Texto CalcularDigitoVerificador{};
    std::function<std::pair<QString, QString>(TZEDiBancoClass&, TZEDiTitulo&)> DefineNossoNumeroEDigito{};
    Texto MontarCampoLivre{};
    Texto MontarCodigoBarras{};
    std::function<QString(TZEDiBancoClass&, const QString& codigo43)> CalcularDigitoCodigoBarras{};
    std::function<QString(TZEDiBancoClass&, const QString& codigoBarras, TZEDiTitulo&)>
        MontarLinhaDigitavel{};
    Texto MontarCampoNossoNumero{};
    Texto MontarCampoCodigoCedente{};
    Texto MontarCampoCarteira{};
    Texto DefineEspecieDoc{};
    std::function<QString(TZEDiBancoClass&)> GetLocalPagamento{};
    // The acceptance letter printed on the slip; "S" or "N" by default.
    std::function<QString(const TZEDiBancoClass&, const TZEDiTitulo&)> DefineAceiteSimNao{};
    // The code the CNAB 240 headers carry in place of the account (and the common reader takes
    // back as the beneficiary's code); none by default.
    std::function<QString(const TZEDiBancoClass&)> DefineCodigoTransmissao{};

    Verificacao ValidarAgencia{}, ValidarDigitoAgencia{}, ValidarConta{}, ValidarDigitoConta{},
        ValidarNomeCedente{}, ValidarIndicadorSituacao{};

    std::function<TZEDiTipoOcorrencia(TZEDiBancoClass&, int codigo)> CodOcorrenciaToTipo{};
    std::function<QString(TZEDiBancoClass&, TZEDiTipoOcorrencia)> TipoOcorrenciaToCod{};
    std::function<QString(TZEDiBancoClass&, TZEDiTipoOcorrencia)> TipoOcorrenciaToDescricao{};
    std::function<QString(TZEDiBancoClass&, TZEDiTipoOcorrencia, int motivo)> CodMotivoRejeicaoToDescricao{};
    std::function<QString(TZEDiBancoClass&, TZEDiTipoOcorrencia, const QString& motivo)>
        CodMotivoRejeicaoToDescricaoTexto{};
    std::function<TZEDiTipoOcorrencia(TZEDiBancoClass&, int codigo)> CodOcorrenciaToTipoRemessa{};
    // The text and the code of what an "alter other data" command changes (the occurrence's
    // Complemento), for a bank that has such kinds.
    std::function<QString(TZEDiBancoClass&, const QString& complemento)> CodComandoToDescricao{};
    std::function<QString(TZEDiBancoClass&, const QString& complemento)> CodComplementoToDescricao{};
    std::function<QString(TZEDiBancoClass&, TZEDiTipoOcorrencia)> TipoOcorrenciaToCodRemessa{};

    std::function<QString(TZEDiBancoClass&)> CalcularNomeArquivoRemessa{};
    // The code of a discount kind, for a bank whose code is not the kind's digit.
    std::function<QString(const TZEDiBancoClass&, int tipo)> TipoDescontoToString{};
    // Where a return line holds the nosso número and how many characters of it are read when the
    // whole number is not asked for, for a bank whose rule is not the standard one.
    std::function<int(const TZEDiBancoClass&)> DefinePosicaoNossoNumeroRetorno{};
    std::function<int(const TZEDiBancoClass&)> DefineTamanhoNossoNumeroRetorno{};
    // Whole replacements of the file operations (a bank that refuses a layout, or reads a file in
    // a way the tables cannot say).
    std::function<void(TZEDiBancoClass&, int numeroRemessa, QStringList&)> GerarRegistroHeader400{};
    std::function<QString(TZEDiBancoClass&, int numeroRemessa)> GerarRegistroHeader240{};
    std::function<void(TZEDiBancoClass&, const QStringList&)> LerRetorno400{};
    std::function<void(TZEDiBancoClass&, const QStringList&)> LerRetorno240{};
};

struct DescricaoBanco
{
    // The bank's class name in the system, which names its description.
    QString nomeClasse = QStringLiteral("TZEDiBancoClass");
    int numero = 0;
    int digito = 0;
    QString nome = QStringLiteral("Não definido");
    int numeroCorrespondente = 0;
    // False for a bank this installation does not carry yet: only its identity answers, every
    // rule raises the system's notice.
    bool disponivel = true;

    int tamanhoAgencia = 4;
    int tamanhoCarteira = 0;
    int tamanhoConta = 10;
    int tamanhoMaximoNossoNum = 10;
    int tamanhoNumeroDocumento = 15;
    // The account's width in the CNAB 400 records and in the common reading of their returns when
    // it is not the account's own width (0: the account's width).
    int tamanhoContaRemessa = 0;
    QString codigosMoraAceitos = QStringLiteral("12");
    QString codigosGeracaoAceitos = QStringLiteral("0123456789");
    int layoutVersaoArquivo = 0;
    int layoutVersaoLote = 0;
    int casasDecimaisMoraJuros = 2;
    int multiplicadorInicialDV = 0;
    int multiplicadorFinalDV = 0;
    int multiplicadorAtualDV = 0;
    QString identificacaoSistema{};
    QString densidadeGravacao{};
    int tamanhoSequencialArquivo = 2;
    QStringList orientacoes{};

    RegraDigito digitoNossoNumero = regras::Modulo11Padrao();
    RegraDigito digitoCodigoBarras = regras::DigitoCodigoBarras();
    // The 25 positions after the value in the bar code.
    std::optional<LayoutRegistro> campoLivre{};

    // Document kinds by layout; empty tables keep the common ones.
    std::optional<TabelaCodigos> especies240{};
    std::optional<TabelaCodigos> especies400{};
    TabelaOcorrencias ocorrencias{};
    TabelaComandos comandos{};
    TabelaMotivos motivos{};      // by motive number
    TabelaMotivos motivosTexto{}; // by motive text
    // A bank whose CNAB 240 codes differ from its CNAB 400 ones: the tables used while the boleto
    // component is on CNAB 240 (the ones above serve CNAB 400).
    std::optional<TabelaOcorrencias> ocorrencias240{};
    std::optional<TabelaComandos> comandos240{};
    std::optional<TabelaMotivos> motivos240{};

    // The message of a layout the bank does not write: a remittance in it is refused before any
    // record is built, and so before any file is written.
    QString recusa400{};
    QString recusa240{};

    std::optional<Remessa400> remessa400{};
    std::optional<Remessa240> remessa240{};
    std::optional<Retorno400> retorno400{};
    std::optional<Retorno240> retorno240{};

    RegrasBanco regras{};
};

} // namespace boleto
