/*
 * Turns the bank tables of descricao.h into files and back: it writes a remittance as lines and
 * reads a return's lines into titles. Writing goes from GerarRemessaLegada, which picks the
 * layout, to EscreverRemessa, which moves one ContextoLegado through headers, titles and trailers;
 * the field builders in campo read their values from that context. Reading goes from
 * LerRetornoLegado, which chooses by line width, to LerRetorno400, which checks the header and
 * then runs the field table on each detail line. Refusals travel as BoletoError, and the reader
 * adds the field and its positions on the way up.
 */
#include "boleto/engine/excecoes.h"
#include "boleto/engine/registro.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/legacy/descricao.h"
#include "boleto/legacy/formatacao.h"

#include <algorithm>

// The family's driver: the remittance written record by record from a bank's tables, the CNAB 400
// return read by the steps every bank of the family shares, and the free field.
namespace boleto::legado {

// A null title means the record belongs to the file as a whole, so the text ends in "arquivo"
// instead of a nosso número.
QString IdentificarTitulo(const DescricaoBancoLegado& banco, const TRLBTitulo* titulo)
{
    const QString b = QStringLiteral("Banco %1 - %2").arg(banco.codigo, banco.nome);
    return titulo ? b + QStringLiteral(", título (Nosso Número: %1)").arg(titulo->NossoNumero)
                  : b + QStringLiteral(", arquivo");
}

QString CampoLivreLegado(const DescricaoBancoLegado& banco, const TRLBTitulo& titulo)
{
    // No arquivo is set here, so a field of campoLivre can use the title and its account but must
    // not call a(), which would dereference null.
    const ContextoLegado ctx{.banco = banco, .titulo = &titulo};
    return EscreverRegistroDe(banco.campoLivre, ctx, [&] { return IdentificarTitulo(banco, &titulo); });
}

namespace {

void conferirBancoDoTitulo(const DescricaoBancoLegado& banco, const RemessaLegada& remessa,
                           const TRLBTitulo& t)
{
    // The title's bank code is brought to three characters, with '0' as the fill, before it is
    // compared; banco.codigo therefore has to be held in its three-digit form.
    if (FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0')) == banco.codigo)
        return;
    if (remessa.recusaComNossoNumero)
        throw BoletoError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                              .arg(t.NossoNumero, banco.codigo, banco.nome));
    throw BoletoError(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco.codigo, banco.nome));
}

// Looks in the table first, then falls back to the default, then refuses with the bank's own
// message or the common one. The first entry for an occurrence type wins.
QString comandoDoTitulo(const RemessaLegada& remessa, const TRLBTitulo& t)
{
    // A remittance without a command table never refuses a title here, even when comandoPadrao is
    // empty.
    if (remessa.comandos.empty())
        return remessa.comandoPadrao;
    for (const auto& [tipo, codigo] : remessa.comandos)
        if (tipo == t.TipoOcorrencia)
            return QString::fromLatin1(codigo);
    if (!remessa.comandoPadrao.isEmpty())
        return remessa.comandoPadrao;
    if (!remessa.mensagemComando.isEmpty())
        throw BoletoError(remessa.mensagemComando);
    throw BoletoError(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                          .arg(t.NossoNumero, t.SeuNumero));
}

} // namespace

bool EscreverRemessa(const DescricaoBancoLegado& banco, const RemessaLegada& remessa,
                     const TRLBArquivoCobranca& arquivo, QStringList& linhas)
{
    using enum RemessaLegada::Conferencia;
    // The list is emptied before any check, so a refused remittance doesn't keep an earlier file's
    // lines. Lines are appended as they are made: a title refused in its turn leaves the records
    // before it in the list.
    linhas.clear();
    const TListaTitulos& titulos = arquivo.Titulos;
    if (titulos.isEmpty())
        throw BoletoError(QStringLiteral("Não há títulos para gerar remessa"));
    if (remessa.conferencia == TodosAntes)
        for (int i = 0; i < titulos.Count(); ++i)
            conferirBancoDoTitulo(banco, remessa, titulos[i]);
    else if (remessa.conferencia != CadaTitulo)
        conferirBancoDoTitulo(banco, remessa, titulos[0]);

    // Header records read the beneficiary and account through a title, so the context starts on
    // the first one. The command is still empty at this point.
    ContextoLegado ctx{.banco = banco, .arquivo = &arquivo, .titulo = &titulos[0]};
    const auto escrever = [&](const RegistroLegado& r, bool doTitulo) {
        linhas << EscreverRegistroDe(
            r, ctx, [&] { return IdentificarTitulo(banco, doTitulo ? ctx.titulo : nullptr); });
        // Counted after the record is written, so that while a record is being built linhas holds
        // the number of lines before it; Sequencia depends on this.
        ++ctx.linhas;
    };
    for (const RegistroLegado& r : remessa.cabecalho)
        escrever(r, false);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TRLBTitulo& t = titulos[i];
        if (remessa.conferencia == CadaTitulo || remessa.conferencia == PrimeiroAntesECada)
            conferirBancoDoTitulo(banco, remessa, t);
        ctx.titulo = &t;
        ctx.indice = i;
        // Worked out once per title, before its records, because all of them share it. An
        // occurrence without a command stops the file here, before any line of that title.
        ctx.comando = comandoDoTitulo(remessa, t);
        for (const RegistroLegado& r : remessa.detalhe)
            escrever(r, true);
        // Raised after the title's records: a detail sees only the titles before it, while the
        // trailers see the full count and sum. For amounts 10 and 25, the second detail sees 1 and
        // 10, the trailers 2 and 35.
        ++ctx.titulos;
        ctx.total += t.ValorDocumento;
    }
    // Trailers describe the file, so the context goes back to the first title. indice and comando
    // are not reset and still hold the last title's values.
    ctx.titulo = &titulos[0];
    for (const RegistroLegado& r : remessa.rodape)
        escrever(r, false);
    return true;
}

bool GerarRemessaLegada(const DescricaoBancoLegado& banco, TRLBArquivoCobranca& arquivo, QStringList& linhas)
{
    const RemessaLegada* remessa = nullptr;
    if (arquivo.Layout == laCNAB400 && banco.remessa400)
        remessa = &*banco.remessa400;
    else if (arquivo.Layout == laCNAB240 && banco.remessa240)
        remessa = &*banco.remessa240;
    if (remessa)
        return EscreverRemessa(banco, *remessa, arquivo, linhas);
    if (banco.limparAoRecusar)
        linhas.clear();
    // The layout is the index into the messages; the clamp makes a value above laInvalido use that
    // entry rather than run past the array.
    const QString& recusa = banco.recusaRemessa[std::min<int>(arquivo.Layout, laInvalido)];
    if (recusa.isEmpty())
        return false;
    throw BoletoError(recusa);
}

QString TextoDoMotivo(const std::vector<MotivoLegado>& motivos, int codigo)
{
    for (const MotivoLegado& m : motivos)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.texto);
    return {};
}

QString TextoDoMotivo(const std::vector<MotivoLegado>& motivos, const QString& codigo)
{
    // Tested before the conversion because toInt gives 0 for text that is not a number, which
    // would pick the motive listed under code 0.
    if (codigo.isEmpty() || !ApenasDigitos(codigo))
        return {};
    return TextoDoMotivo(motivos, codigo.toInt());
}

QString VerificaOcorrenciaOriginal(const DescricaoBancoLegado& banco, const QString& codigo)
{
    // Blank codes leave before the numeric branch, where LerNumero would otherwise be given them.
    if (codigo.trimmed().isEmpty())
        return {};
    int n = 0;
    if (banco.ocorrenciaNumerica) {
        n = LerNumero(codigo);
    } else {
        // Exactly two digits are required: "06" looks up 6, while "6" and "006" give an empty
        // text.
        if (codigo.size() != 2 || !ApenasDigitos(codigo))
            return {};
        n = codigo.toInt();
    }
    // An entry with a null text is passed over and the search goes on, so a later entry with the
    // same code can still supply the text.
    for (const OcorrenciaLegada& o : banco.ocorrencias)
        if (o.codigo == n && o.texto)
            return QString::fromUtf8(o.texto);
    return {};
}

TTipoOcorrencia TipoDaOcorrencia(const DescricaoBancoLegado& banco, int codigo)
{
    for (const OcorrenciaLegada& o : banco.ocorrencias)
        if (o.codigo == codigo)
            return o.tipo;
    // An unlisted code is not refused; it becomes the general "other occurrences" type.
    return toRetornoOutrasOcorrencias;
}

// Fields are read in table order, so when two write the same member the later one stands. On a
// refusal the title keeps what the earlier fields gave it.
void LerCamposLidos(const std::vector<CampoLido>& campos, TRLBTitulo& t, const QString& linha)
{
    for (const CampoLido& c : campos) {
        const QString v = Trecho(linha, c.inicio, c.fim);
        try {
            c.ler(t, v);
        } catch (const BoletoError& e) {
            // The inner message is kept at the end, as in "campo IOF (posições 215 a 227): ...",
            // and the caller then passes the error on with the line's index.
            throw BoletoError(QStringLiteral("campo %1 (posições %2 a %3): %4")
                                  .arg(QString::fromUtf8(c.nome))
                                  .arg(c.inicio)
                                  .arg(c.fim)
                                  .arg(e.Mensagem()));
        }
    }
}

bool LerRetornoLegado(const DescricaoBancoLegado& banco, TRLBArquivoCobranca& arquivo,
                      const QStringList& linhas)
{
    // Comes before the Clear below, so a bank that refuses every return leaves the titles already
    // held in place.
    if (!banco.recusaLeitura.isEmpty())
        throw BoletoError(banco.recusaLeitura);
    arquivo.Titulos.Clear();
    if (linhas.isEmpty())
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // Skips the choice by width. A bank with soLeitura400 must also fill retorno400, which
    // LerRetorno400 dereferences without testing.
    if (banco.soLeitura400)
        return LerRetorno400(banco, arquivo, linhas);
    // The first line alone decides the layout; the widths of the others are not compared with it.
    const qsizetype largura = linhas.first().size();
    if (largura == 240) {
        if (!banco.recusaLeitura240.isEmpty())
            throw BoletoError(banco.recusaLeitura240);
        arquivo.Layout = laCNAB240;
        return banco.lerRetorno240 ? banco.lerRetorno240(banco, arquivo, linhas) : true;
    }
    // A bank without a retorno400 table falls through to the invalid-size refusal even for
    // 400-character lines.
    if (largura == 400 && banco.retorno400) {
        arquivo.Layout = laCNAB400;
        return LerRetorno400(banco, arquivo, linhas);
    }
    arquivo.Layout = laInvalido;
    throw BoletoError(QStringLiteral("Tamanho de registro inválido: %1").arg(largura));
}

bool LerRetorno400(const DescricaoBancoLegado& banco, TRLBArquivoCobranca& arquivo, const QStringList& linhas)
{
    const Retorno400Legado& r = *banco.retorno400;
    // Repeated from LerRetornoLegado because this function is also declared for direct calls.
    arquivo.Titulos.Clear();
    // The isEmpty test still matters when minimoLinhas is 0, since first() below needs a line.
    if (linhas.isEmpty() || linhas.size() < r.minimoLinhas)
        throw BoletoError(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const QString& cabecalho = linhas.first();
    const auto conferirCabecalho = [&] {
        if (!cabecalho.startsWith(QLatin1String("02RETORNO01COBRANCA")))
            throw BoletoError(arquivo.NomeArquivo +
                              QStringLiteral(" não é um arquivo de retorno de cobrança") +
                              r.sufixoNaoCobranca);
    };
    // The order decides which refusal a header wrong in both ways gets, and what Layout is left:
    // checked first, a bad header text leaves Layout as it was; checked after the width, it leaves
    // laCNAB400.
    if (r.cabecalhoAntesDaLargura)
        conferirCabecalho();
    if (r.conferirLargura && cabecalho.size() != 400) {
        arquivo.Layout = laInvalido;
        throw BoletoError(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes")
                              .arg(cabecalho.size()));
    }
    arquivo.Layout = laCNAB400;
    if (!r.cabecalhoAntesDaLargura)
        conferirCabecalho();
    if (Trecho(cabecalho, 77, 79) != banco.codigo)
        throw BoletoError(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2")
                              .arg(banco.codigo, banco.nome));

    // The name is in the header only, so it is kept here and given to each title below.
    const QString nomeCedente = Trecho(cabecalho, 47, 76).trimmed();
    try {
        const QDate data = LerData6(Trecho(cabecalho, 95, 100), r.vaziosComoZero);
        // An invalid date becomes a null QDateTime; a valid one is stored at midnight, as the file
        // has no time to give.
        arquivo.DataArquivo = data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
        arquivo.NumeroArquivo = LerNumero(Trecho(cabecalho, r.numeroInicio, r.numeroFim), r.vaziosComoZero);
    } catch (const BoletoError& e) {
        RecusarLinhaDoRetorno(0, e);
    }

    // Starts after the header and stops before the last line, taken as the trailer: of 4 lines,
    // indexes 1 and 2 are read. A file of header and trailer gives no titles and still returns
    // true.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        // Only lines of record kind "1" are details; other kinds are passed over without a
        // refusal.
        if (!linha.startsWith(QLatin1Char('1')))
            continue;
        TRLBTitulo t;
        try {
            LerCamposLidos(r.detalhe, t, linha);
            // Runs after the field table, so the hook finds the title's fields filled and can
            // replace them.
            if (banco.lerOcorrencia)
                banco.lerOcorrencia(banco, t, linha);
        } catch (const BoletoError& e) {
            RecusarLinhaDoRetorno(i, e);
        }
        // Set after the table and the hook, so the bank's code and the header's name replace
        // whatever those wrote.
        t.Cedente.ContaBancaria.Banco.SetCodigo(banco.codigo);
        t.Cedente.Nome = nomeCedente;
        AdicionarCopiaTitulo(arquivo.Titulos, t);
    }
    return true;
}

namespace campo {

CampoLegado Fixo(int inicio, int fim, const char* texto)
{
    return CampoLegado(inicio, fim, A, QStringLiteral("Fixo"), texto);
}

CampoLegado Brancos(int inicio, int fim)
{
    return CampoLegado::Brancos(inicio, fim);
}

CampoLegado Zeros(int inicio, int fim)
{
    return CampoLegado::Zeros(inicio, fim);
}

CampoLegado Num(int inicio, int fim, const QString& nome, std::function<QString(const ContextoLegado&)> fonte)
{
    // The source is captured by value because the field outlives this call and runs it later, once
    // per record written.
    return CampoLegado(inicio, fim, N, nome,
                       [fonte](const ContextoLegado& c) { return LimparCampo(fonte(c)); });
}

CampoLegado Txt(int inicio, int fim, const QString& nome, std::function<QString(const ContextoLegado&)> fonte)
{
    return CampoLegado(inicio, fim, A, nome,
                       [fonte](const ContextoLegado& c) { return LimparCampo(fonte(c)); });
}

CampoLegado ZerosDireita(int inicio, int fim, const QString& nome,
                         std::function<QString(const ContextoLegado&)> fonte)
{
    // Both ends are inclusive: positions 327 to 334 give a width of 8.
    const int w = fim - inicio + 1;
    return CampoLegado(inicio, fim, A, nome,
                       [fonte, w](const ContextoLegado& c) { return ZerosADireita(fonte(c), w); });
}

CampoLegado BrancosEsquerda(int inicio, int fim, const QString& nome,
                            std::function<QString(const ContextoLegado&)> fonte)
{
    const int w = fim - inicio + 1;
    return CampoLegado(inicio, fim, A, nome,
                       [fonte, w](const ContextoLegado& c) { return BrancosAEsquerda(fonte(c), w); });
}

CampoLegado ComoGuardado(int inicio, int fim, const QString& nome,
                         std::function<QString(const ContextoLegado&)> fonte)
{
    const int w = fim - inicio + 1;
    return CampoLegado(inicio, fim, A, nome,
                       [fonte, w](const ContextoLegado& c) { return Exato(fonte(c), w); });
}

CampoLegado Valor(int inicio, int fim, const QString& nome,
                  std::function<Decimal(const ContextoLegado&)> fonte)
{
    return CampoLegado(inicio, fim, N, nome, [fonte](const ContextoLegado& c) { return Centavos(fonte(c)); });
}

CampoLegado DataC(int inicio, int fim, const QString& nome, std::function<QDate(const ContextoLegado&)> fonte)
{
    // Only a field of exactly 8 positions gets the four-digit year; 150 to 156 would be 7 wide and
    // take the six-character form, as 121 to 126 does.
    const QString formato = fim - inicio + 1 == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy");
    return CampoLegado(inicio, fim, A, nome,
                       [fonte, formato](const ContextoLegado& c) { return Data(fonte(c), formato); });
}

CampoLegado Sequencia(int inicio, int fim)
{
    // linhas counts the lines already written, hence the + 1: the first header is 1, and with one
    // header and one record per title the third title's record is 4.
    return CampoLegado(inicio, fim, N, QStringLiteral("Sequência"),
                       [](const ContextoLegado& c) { return QString::number(c.linhas + 1); });
}

CampoLegado Comando(int inicio, int fim)
{
    return CampoLegado(inicio, fim, N, QStringLiteral("Código de movimento"),
                       [](const ContextoLegado& c) { return c.comando; });
}

} // namespace campo

namespace lido {

CampoLido Valor(int inicio, int fim, const char* nome, Decimal TRLBTitulo::*campo, bool vazioZero)
{
    // The member pointer lets one reader serve every amount; vazioZero is fixed when the table is
    // built, not per line.
    return {inicio, fim, nome, [campo, vazioZero](TRLBTitulo& t, const QString& v) {
                t.*campo = vazioZero ? LerValorOuZero(v) : LerValor(v);
            }};
}

CampoLido Texto(int inicio, int fim, const char* nome, QString TRLBTitulo::*campo)
{
    return {inicio, fim, nome, [campo](TRLBTitulo& t, const QString& v) { t.*campo = v; }};
}

CampoLido Agencia(int inicio, int fim)
{
    return {inicio, fim, "Agência",
            [](TRLBTitulo& t, const QString& v) { t.Cedente.ContaBancaria.CodigoAgencia = v; }};
}

CampoLido Conta(int inicio, int fim)
{
    return {inicio, fim, "Conta",
            [](TRLBTitulo& t, const QString& v) { t.Cedente.ContaBancaria.NumeroConta = v; }};
}

CampoLido DigitoConta(int inicio, int fim)
{
    return {inicio, fim, "Dígito da conta",
            [](TRLBTitulo& t, const QString& v) { t.Cedente.ContaBancaria.DigitoConta = v; }};
}

CampoLido OcorrenciaECredito(int inicio, int fim)
{
    // Both dates come from one field. A bank whose return has its own credit date needs that field
    // later in the table, or this one overwrites it.
    return {inicio, fim, "Data da ocorrência",
            [](TRLBTitulo& t, const QString& v) { t.DataOcorrencia = t.DataCredito = LerData6(v); }};
}

CampoLido NomeDoSacado(int inicio, int fim)
{
    return {inicio, fim, "Nome do sacado", [](TRLBTitulo& t, const QString& v) { t.Sacado.Nome = v; }};
}

std::vector<CampoLido> CedenteDoDetalhe400()
{
    return {
        {2, 3, "Tipo de inscrição do cedente",
         [](TRLBTitulo& t, const QString& v) {
             t.Cedente.TipoInscricao = LerInscricao(v, QStringLiteral("01"), QStringLiteral("02"));
         }},
        {4, 17, "CPF/CNPJ do cedente", [](TRLBTitulo& t, const QString& v) { t.Cedente.NumeroCPFCGC = v; }},
    };
}

// Each amount is 13 positions wide. Positions 254 to 266 are not read, and without
// iofEOutrosCreditos the title's IOF and other credits keep their initial values.
std::vector<CampoLido> Valores400(bool iofEOutrosCreditos, bool vazioZero)
{
    std::vector<CampoLido> r = {
        Valor(153, 165, "Valor do documento", &TRLBTitulo::ValorDocumento, vazioZero)};
    if (iofEOutrosCreditos)
        r.push_back(Valor(215, 227, "IOF", &TRLBTitulo::ValorIOF, vazioZero));
    r.push_back(Valor(228, 240, "Abatimento", &TRLBTitulo::ValorAbatimento, vazioZero));
    r.push_back(Valor(241, 253, "Desconto", &TRLBTitulo::ValorDesconto, vazioZero));
    r.push_back(Valor(267, 279, "Juros de mora", &TRLBTitulo::ValorMoraJuros, vazioZero));
    if (iofEOutrosCreditos)
        r.push_back(Valor(280, 292, "Outros créditos", &TRLBTitulo::ValorOutrosCreditos, vazioZero));
    return r;
}

} // namespace lido

} // namespace boleto::legado
