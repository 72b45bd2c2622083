/*
 * Writes a bank's remittance files, CNAB 400 and CNAB 240, and reads the return files, driven by
 * the record layouts and hooks of the bank's description. A remittance runs in order: the header
 * zeroes the batch counters, a call per title writes its records and adds to the counters, and the
 * trailer totals them. Each title operation has a form that builds strings and one that appends to
 * the file's bytes; both pass through the same private writer, differing in the callback that
 * stores a finished record. The common readers check the bank number, empty the component's title
 * list, then fill a new title from each detail line. Field positions follow the CNAB convention of
 * counting columns from 1.
 */
#include "boleto/engine/banco_class.h"

#include "boleto/engine/banco.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/nome_arquivo.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <QDir>
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace boleto;

namespace {

// The bank's own CNAB 400 tables when its description has them, else the common ones. The choice
// covers the whole set: a description that supplies its own tables takes no single record from the
// common ones.
const Remessa400& remessa400De(const DescricaoBanco& d)
{
    return d.remessa400 ? *d.remessa400 : padrao::Remessa400Base();
}

const Remessa240& remessa240De(const DescricaoBanco& d)
{
    return d.remessa240 ? *d.remessa240 : padrao::Remessa240Base();
}

// Puts the bank's nosso-número width back when a reader is done with it, also after an error.
class LarguraNossoNumeroTemporaria
{
public:
    // The original width is taken in the initializer list, before the body can replace it. With no
    // width given nothing changes now, yet the destructor still restores the original, which also
    // undoes a change made to the width by a hook during the reading.
    LarguraNossoNumeroTemporaria(TZEDiBancoClass& banco, std::optional<int> largura)
        : banco_(banco), original_(banco.TamanhoMaximoNossoNum)
    {
        if (largura)
            banco.TamanhoMaximoNossoNum = *largura;
    }
    ~LarguraNossoNumeroTemporaria() { banco_.TamanhoMaximoNossoNum = original_; }

private:
    TZEDiBancoClass& banco_;
    int original_;
};

// A title's preparation whose refusal names the bank and the title, as a refused field does (a
// message that already names the title stays as it is).
void prepararTitulo(const std::function<void(Contexto&)>& preparar, Contexto& ctx)
{
    if (!preparar)
        return;
    // Only BoletoError is reworded; other exceptions pass through untouched.
    try {
        preparar(ctx);
    } catch (const BoletoError& e) {
        const QString titulo = ctx.t().Identificacao();
        // The bare rethrow keeps the exception's own type and text. A title without identification
        // also goes this way, since there would be nothing to name it by.
        if (titulo.isEmpty() || e.Mensagem().contains(titulo))
            throw;
        throw BoletoError(QStringLiteral("Banco %1 - %2, Título %3: %4")
                              .arg(ZerosEsquerda(ctx.banco.Numero, 3), ctx.banco.Nome, titulo, e.Mensagem()));
    }
}

// The banks' layouts keep the parties' CPF or CNPJ in numeric fields: an alphanumeric CNPJ would
// go to the bank as other digits, naming another company. Such a title is refused, by the bank,
// the title and the party, before any of its records is written.
void exigirDocumentosNumericos(const Contexto& ctx)
{
    // A letter is a character that, with bit 5 set (lower case), is from 'a' to 'z'.
    const auto letras = [](const QString& documento) {
        // The utf16 pointer refers to the document's own characters, so the string must outlive
        // the scan, as the parties' strings do here.
        const char16_t* p = QStringView(documento).utf16();
        const qsizetype n = documento.size();
        qsizetype i = 0;
#if defined(__SSE2__)
        // Eight characters at a time, the last eight ending at the document's end.
        const auto oito = [](const char16_t* q) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            // Subtracting 'a' makes the letters 0 to 25, while smaller characters wrap round to
            // large unsigned values. The saturating subtraction of 25 then leaves zero only for
            // letters: 'K' becomes 'k', then 10, then 0; '7' becomes 0xFFD6, then 0xFFBD, so it is
            // no letter.
            const __m128i desdeA = _mm_sub_epi16(_mm_or_si128(v, _mm_set1_epi16(0x20)), _mm_set1_epi16(u'a'));
            return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(desdeA, _mm_set1_epi16(u'z' - u'a')),
                                                     _mm_setzero_si128())) != 0;
        };
        if (n >= 8) {
            for (; i + 8 <= n; i += 8)
                if (oito(p + i))
                    return true;
            // The last block may overlap the one before it. With 14 characters the loop tests 0 to
            // 7 and this tests 6 to 13, so nothing beyond the string is read. When the length is a
            // multiple of eight, i equals n and the second test is not made.
            return i < n && oito(p + n - 8);
        }
#endif
        // Takes documents shorter than eight characters, and documents of every length where SSE2
        // is not available. An empty document has no letter and passes.
        for (; i < n; ++i) {
            const char16_t minuscula = p[i] | 0x20;
            if (minuscula >= u'a' && minuscula <= u'z')
                return true;
        }
        return false;
    };
    // Holds pointers so that the three documents are looked at without copying them for every
    // title.
    const std::pair<const char*, const QString*> partes[] = {
        {"do sacado", &ctx.t().Sacado.CNPJCPF},
        {"do sacador/avalista", &ctx.t().Sacado.SacadoAvalista.CNPJCPF},
        {"do cedente", &ctx.cedente.CNPJCPF()},
    };
    for (const auto& [parte, documento] : partes)
        if (letras(*documento))
            throw BoletoError(QStringLiteral("Banco %1 - %2, Título %3: o CNPJ alfanumérico %4 (%5) não cabe "
                                             "no campo numérico do arquivo de remessa do banco; remessa não "
                                             "gerada.")
                                  .arg(ZerosEsquerda(ctx.banco.Numero, 3), ctx.banco.Nome,
                                       ctx.t().Identificacao(), QString::fromUtf8(parte),
                                       documento->trimmed()));
}

// Two records of a file's start or end, each written only when it has a width.
QString juntarRegistros(const LayoutRegistro& primeiro, const LayoutRegistro& segundo, const Contexto& ctx)
{
    // The line end goes only between two written records: one record comes back without it, and
    // two layouts of zero width give an empty string.
    QStringList r;
    for (const LayoutRegistro* l : {&primeiro, &segundo})
        if (l->tamanho > 0)
            r << EscreverRegistro(*l, ctx);
    return r.join(QStringLiteral("\r\n"));
}

} // namespace

// Starts a CNAB 400 file. The counters are cleared before the bank's hook is tried, so a bank with
// its own header also starts from zero.
void TZEDiBancoClass::GerarRegistroHeader400(int numeroRemessa, QStringList& linhas)
{
    ExigirDisponivel();
    ExigirLayout(c400);
    // The titles and their total counted for the trailer start at the file's header.
    QtdeRegistrosLote = 0;
    QtdeTitulosLote = 0;
    ValorTotalTitulos = Decimal();
    if (r().GerarRegistroHeader400)
        return r().GerarRegistroHeader400(*this, numeroRemessa, linhas);
    auto ctx = Contexto();
    ctx.numeroRemessa = numeroRemessa;
    // The lines already in the list, so a header that opens the file sees 0.
    ctx.linhas = int(linhas.size());
    linhas << EscreverRegistro(remessa400De(*descricao_).cabecalho, ctx);
}

// Common writer of a title's CNAB 400 records. The checks and the preparation run before the first
// record, and registro is one buffer written again for each record, so guardar may move its
// content away. The result is the line count after the title: from 1 line, a title of two records
// returns 3.
int TZEDiBancoClass::escreverDetalhes400(TZEDiTitulo& titulo, int linhas, QString& registro,
                                         const std::function<void(QString&)>& guardar, bool controles)
{
    ExigirDisponivel();
    const Remessa400& remessa = remessa400De(*descricao_);
    auto ctx = Contexto(&titulo);
    ctx.linhas = linhas;
    // Comes before the bank's own check and preparation, so these run only for a title whose
    // documents have no letters.
    exigirDocumentosNumericos(ctx);
    if (remessa.conferirTitulo)
        remessa.conferirTitulo(ctx);
    prepararTitulo(remessa.prepararTitulo, ctx);
    for (size_t i = 0; i < remessa.detalhe.size(); ++i) {
        const LayoutRegistro& layout = remessa.detalhe[i];
        if (layout.presente && !layout.presente(ctx)) {
            // An absent record can take the following ones with it. If the record at index 1 is
            // absent with ausentesDepois 2, i becomes 3 and the loop's increment moves it to 4,
            // skipping 2 and 3 without asking their own conditions. The max keeps a negative value
            // from turning into a huge unsigned step.
            i += size_t(std::max(layout.ausentesDepois, 0));
            continue;
        }
        EscreverRegistroEm(layout, ctx, registro, controles);
        guardar(registro);
        // Raised only after the record is stored, so while a record is being written ctx.linhas is
        // the number of lines before it.
        ++ctx.linhas;
    }
    // Counted after the last record, so a title refused on the way adds nothing and needs no
    // undoing here. The title counts once, however many records it wrote.
    ++QtdeTitulosLote;
    ValorTotalTitulos += titulo.ValorDocumento();
    return ctx.linhas;
}

void TZEDiBancoClass::GerarRegistroTransacao400(TZEDiTitulo& titulo, QStringList& linhas)
{
    // The title's records are added together or not at all: a refused one takes back those
    // written before it.
    const qsizetype antes = linhas.size();
    QString registro;
    try {
        // The returned count is not needed, as the list's size already gives it. Each string is
        // moved into the list, and the next record is written into the emptied buffer.
        escreverDetalhes400(
            titulo, int(antes), registro, [&linhas](QString& r) { linhas << std::move(r); }, true);
    } catch (...) {
        linhas.resize(antes);
        throw;
    }
}

// The returned count must be passed as linhas for the next title and finally to
// EscreverTrailler400, since the bytes themselves are not counted. Control characters stay in
// registro because the encoding step replaces them.
int TZEDiBancoClass::EscreverTransacao400(TZEDiTitulo& titulo, int linhas, QString& registro,
                                          QByteArray& bytes, bool semAcentos)
{
    const qsizetype antes = bytes.size();
    try {
        return escreverDetalhes400(
            titulo, linhas, registro,
            [&](QString& r) { AcrescentarRegistroWindows1252(bytes, r, semAcentos); }, false);
    } catch (...) {
        // Cuts off the records this title had already appended, so the caller can drop the title
        // and go on with the same buffer.
        bytes.resize(antes);
        throw;
    }
}

// Takes its line number from the list's size, so it must be called after the last title. The batch
// counters are left as they are; the next header clears them.
void TZEDiBancoClass::GerarRegistroTrailler400(QStringList& linhas)
{
    ExigirDisponivel();
    auto ctx = Contexto();
    ctx.linhas = int(linhas.size());
    linhas << EscreverRegistro(remessa400De(*descricao_).trailer, ctx);
}

// Here linhas is the count returned by the last EscreverTransacao400, that is, the lines before
// the trailer.
void TZEDiBancoClass::EscreverTrailler400(int linhas, QString& registro, QByteArray& bytes, bool semAcentos)
{
    ExigirDisponivel();
    auto ctx = Contexto();
    ctx.linhas = linhas;
    EscreverRegistroEm(remessa400De(*descricao_).trailer, ctx, registro, false);
    AcrescentarRegistroWindows1252(bytes, registro, semAcentos);
}

// Starts a CNAB 240 file and returns its file header and batch header as one string, joined by a
// line end. The bank's hook, if there is one, replaces both, but only after the counters are
// cleared.
QString TZEDiBancoClass::GerarRegistroHeader240(int numeroRemessa)
{
    ExigirDisponivel();
    ExigirLayout(c240);
    // Every count and sum of the batch starts at the file's header, whatever an abandoned file left.
    QtdeRegistrosLote = 0;
    QtdeTitulosLote = 0;
    ValorTotalTitulos = Decimal();
    TitulosLote.clear();
    if (r().GerarRegistroHeader240)
        return r().GerarRegistroHeader240(*this, numeroRemessa);
    const Remessa240& remessa = remessa240De(*descricao_);
    auto ctx = Contexto();
    ctx.numeroRemessa = numeroRemessa;
    // Runs before either header is written, so what it sets in the context reaches both.
    if (remessa.antesDoHeader)
        remessa.antesDoHeader(ctx);
    return juntarRegistros(remessa.headerArquivo, remessa.headerLote, ctx);
}

// Common writer of a title's CNAB 240 segments. Returns whether at least one was written: false
// when the bank has no segment table, in which case nothing is counted, and also when every
// segment's condition leaves it out, in which case the title is still counted.
bool TZEDiBancoClass::escreverSegmentos240(TZEDiTitulo& titulo, QString& registro,
                                           const std::function<void(QString&)>& guardar, bool controles)
{
    ExigirDisponivel();
    const Remessa240& remessa = remessa240De(*descricao_);
    if (remessa.segmentos.empty())
        return false;
    auto ctx = Contexto(&titulo);
    exigirDocumentosNumericos(ctx);
    if (remessa.conferirTitulo)
        remessa.conferirTitulo(ctx);
    prepararTitulo(remessa.prepararTitulo, ctx);
    // Kept so that a refusal halfway through the segments can be undone. Unlike the CNAB 400
    // writer, this one raises the counters before writing.
    const int registros = QtdeRegistrosLote, titulos = QtdeTitulosLote;
    const Decimal total = ValorTotalTitulos;
    bool algum = false;
    try {
        ++QtdeTitulosLote;
        ValorTotalTitulos += titulo.ValorDocumento();
        for (const LayoutRegistro& layout : remessa.segmentos) {
            if (layout.presente && !layout.presente(ctx))
                continue;
            // Raised before the segment is written, so a field that reads the counter finds the
            // segment's own number in the batch: the first one after the header finds 1.
            ++QtdeRegistrosLote;
            EscreverRegistroEm(layout, ctx, registro, controles);
            guardar(registro);
            algum = true;
        }
        // Comes last in the block, so a refused title never enters the list and the handler has
        // nothing to remove from it.
        TitulosLote.push_back({titulo.Carteira(), titulo.ValorDocumento(), titulo.CaracTitulo});
    } catch (...) {
        // A refused title leaves the batch counts as they were.
        QtdeRegistrosLote = registros;
        QtdeTitulosLote = titulos;
        ValorTotalTitulos = total;
        throw;
    }
    return algum;
}

// Returns the segments without a final line end, or an empty string when none was written. On a
// refusal the partial text is discarded with the local string, while escreverSegmentos240 restores
// the counters.
QString TZEDiBancoClass::GerarRegistroTransacao240(TZEDiTitulo& titulo)
{
    // The segments one after the other, a line end between each two.
    QString segmentos;
    QString registro;
    bool primeiro = true;
    escreverSegmentos240(
        titulo, registro,
        [&](QString& r) {
            // Reserves room once for all possible segments, 240 characters and a two-character
            // line end each; four segments reserve 968.
            if (primeiro)
                segmentos.reserve(qsizetype(remessa240De(*descricao_).segmentos.size()) * 242);
            else
                segmentos += QLatin1String("\r\n");
            segmentos += r;
            primeiro = false;
        },
        true);
    return primeiro ? QString() : segmentos;
}

bool TZEDiBancoClass::EscreverTransacao240(TZEDiTitulo& titulo, QString& registro, QByteArray& bytes,
                                           bool semAcentos)
{
    const qsizetype antes = bytes.size();
    try {
        return escreverSegmentos240(
            titulo, registro, [&](QString& r) { AcrescentarRegistroWindows1252(bytes, r, semAcentos); },
            false);
    } catch (...) {
        // Only the bytes are taken back here; escreverSegmentos240 has already restored the
        // counters before rethrowing.
        bytes.resize(antes);
        throw;
    }
}

// Only the number of entries matters; their text is not read.
QString TZEDiBancoClass::GerarRegistroTrailler240(const QStringList& entradas)
{
    return GerarRegistroTrailler240De(entradas.size());
}

// Returns the batch and file trailers joined by a line end, and closes the batch. A second call
// for the same batch would find the counters at zero.
QString TZEDiBancoClass::GerarRegistroTrailler240De(qsizetype entradas)
{
    ExigirDisponivel();
    // The destructor runs after the returned string has been built, so the trailers still read the
    // full counts. It also runs when a trailer is refused, leaving no totals behind.
    struct Zerar
    {
        TZEDiBancoClass& b;
        ~Zerar()
        {
            b.QtdeRegistrosLote = 0;
            b.QtdeTitulosLote = 0;
            b.ValorTotalTitulos = Decimal();
            b.TitulosLote.clear();
        }
    } zerar{*this};
    // A batch whose titles wrote no segments of their own counts three per title.
    if (QtdeRegistrosLote == 0)
        QtdeRegistrosLote = 3 * int(entradas) - 3;
    const Remessa240& remessa = remessa240De(*descricao_);
    auto ctx = Contexto();
    return juntarRegistros(remessa.trailerLote, remessa.trailerArquivo, ctx);
}

// Returns an empty string when the message record does not apply to the title. The condition is
// called without testing that it is set, so the common message layout must define one. registros
// is the number of lines before this record.
QString TZEDiBancoClass::MontarRegistroMensagem(TZEDiTitulo& titulo, int registros)
{
    auto ctx = Contexto(&titulo);
    ctx.linhas = registros;
    const LayoutRegistro& l = padrao::RegistroMensagem400();
    return l.presente(ctx) ? EscreverRegistro(l, ctx) : QString();
}

QString TZEDiBancoClass::CalcularNomeArquivoRemessa()
{
    ExigirDisponivel();
    return r().CalcularNomeArquivoRemessa ? r().CalcularNomeArquivoRemessa(*this)
                                          : CalcularNomeArquivoRemessaPadrao();
}

QString TZEDiBancoClass::CalcularNomeArquivoRemessaPadrao()
{
    // A file name set on the component is used as given, without looking for a free one.
    const TZEDiBoleto& b = Boleto();
    if (!b.NomeArqRemessa.isEmpty())
        return b.DirArqRemessa + QLatin1Char('/') + b.NomeArqRemessa;
    // The name starts with "cb" and the day and month, so 5 March gives "cb0503"; ProximoNomeLivre
    // receives the width of the sequence number and the extension to complete it.
    return ProximoNomeLivre(b.DirArqRemessa,
                            QStringLiteral("cb") + b.Agora().date().toString(QStringLiteral("ddMM")),
                            TamanhoSequencialArquivo, QStringLiteral(".rem"));
}

// ---- return reading --------------------------------------------------------------------------

void boleto::RecusarLinhaDoRetorno(qsizetype indice, const BoletoError& erro)
{
    throw EZEDiBoleto(
        QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(indice + 1).arg(erro.Mensagem()));
}

// Records a notice and lets the reading go on. It relies on the readers keeping the current line's
// index in ctx.linhas.
void boleto::AvisarLinhaDoRetorno(Contexto& ctx, const QString& aviso)
{
    ctx.boleto.AvisosRetorno
        << QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(ctx.linhas + 1).arg(aviso);
}

void TZEDiBancoClass::RecusarArquivoDeOutroBanco() const
{
    // The file as a whole is refused, as the component refuses a file that is no return: the
    // component's own error, which its callers catch.
    throw EZEDiBoleto(Boleto().NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);
}

void TZEDiBancoClass::LerRetorno400(const QStringList& linhas)
{
    ExigirDisponivel();
    r().LerRetorno400 ? r().LerRetorno400(*this, linhas) : LerRetorno400Padrao(linhas);
}

// Tables come from the argument first, then from the bank's description, then from the common set.
// The bank number is checked before the component's list is touched, so a file from another bank
// leaves the earlier titles there. An error further on leaves the titles read until then in the
// list.
void TZEDiBancoClass::LerRetorno400Padrao(const QStringList& linhas, const Retorno400* dado)
{
    const Retorno400& retorno = dado                     ? *dado
                                : descricao_->retorno400 ? *descricao_->retorno400
                                                         : padrao::Retorno400Base();
    // An empty file or an unreadable number becomes -1, which matches no real bank. The comparison
    // is made only when the tables give a column for the number.
    const qint64 banco =
        LerInteiro(Trecho(linhas.value(0), retorno.inicioBanco, retorno.inicioBanco + 2)).value_or(-1);
    if (retorno.inicioBanco > 0 && banco != Numero &&
        !(retorno.aceitaCorrespondente && banco == NumeroCorrespondente))
        RecusarArquivoDeOutroBanco();
    auto ctx = Contexto();
    // Lives until the function ends, because the field readers take the nosso-número width from
    // the bank.
    LarguraNossoNumeroTemporaria largura(*this, retorno.tamanhoNossoNumero
                                                    ? std::optional<int>(retorno.tamanhoNossoNumero(ctx))
                                                    : std::nullopt);
    if (retorno.lerCabecalho)
        retorno.lerCabecalho(ctx, linhas);
    TZEDiBoleto& b = Boleto();
    b.ListadeBoletos.clear();
    TZEDiTitulo* ultimo = nullptr;
    // The first and last lines are the file's header and trailer and are not read as details. The
    // size is signed, so an empty list gives a limit of -1 and the loop does not run.
    for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
        const QString& linha = linhas.at(i);
        ctx.linhas = int(i);
        const QChar tipo = linha.isEmpty() ? QChar() : linha.at(0);
        try {
            // A Pix line completes the title of the detail before it and creates none. Before the
            // first detail there is no such title, and the line goes on to the ordinary type test.
            if (!tipo.isNull() && retorno.tiposPix.contains(tipo) && ultimo) {
                if (retorno.dadosPix)
                    retorno.dadosPix(ctx, *ultimo, linha);
                continue;
            }
            if (tipo.isNull() || !retorno.tiposDetalhe.contains(tipo))
                continue;
            ultimo = b.CriarTituloNaLista();
            // Set before LerCampos so that field readers and hooks working through the context
            // reach the new title.
            ctx.titulo = ultimo;
            LerCampos(retorno.detalhe, ctx, *ultimo, linha);
            if (retorno.aposDetalhe)
                retorno.aposDetalhe(ctx, *ultimo, linha);
        } catch (const BoletoError& e) {
            RecusarLinhaDoRetorno(i, e);
        }
    }
}

void TZEDiBancoClass::LerRetorno240(const QStringList& linhas)
{
    ExigirDisponivel();
    r().LerRetorno240 ? r().LerRetorno240(*this, linhas) : LerRetorno240Padrao(linhas);
}

// Chooses its tables as the CNAB 400 reader does, and likewise checks the bank before emptying the
// list. A title is spread over several lines: segment T creates it, and the segments after it add
// to the same title until the next T.
void TZEDiBancoClass::LerRetorno240Padrao(const QStringList& linhas, const Retorno240* dado)
{
    const Retorno240& retorno = dado                     ? *dado
                                : descricao_->retorno240 ? *descricao_->retorno240
                                                         : padrao::Retorno240Base();
    // The correspondent's number replaces the bank's own here, whereas the CNAB 400 reader can
    // accept either of them.
    if (LerInteiro(Trecho(linhas.value(0), 1, 3)).value_or(-1) !=
        (retorno.numeroCorrespondente ? NumeroCorrespondente : Numero))
        RecusarArquivoDeOutroBanco();
    auto ctx = Contexto();
    LarguraNossoNumeroTemporaria largura(*this, retorno.tamanhoNossoNumero
                                                    ? std::optional<int>(retorno.tamanhoNossoNumero(ctx))
                                                    : std::nullopt);
    if (retorno.lerCabecalho)
        retorno.lerCabecalho(ctx, linhas);
    TZEDiBoleto& b = Boleto();
    b.ListadeBoletos.clear();
    TZEDiTitulo* ultimo = nullptr;
    for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
        const QString& linha = linhas.at(i);
        ctx.linhas = int(i);
        // Column 8 holds the record type; only detail records, type 3, carry segments, whose
        // letter is in column 14.
        if (Trecho(linha, 8, 8) != QLatin1String("3"))
            continue;
        const QString segmento = Trecho(linha, 14, 14);
        try {
            if (segmento == QLatin1String("T")) {
                ultimo = b.CriarTituloNaLista();
                ctx.titulo = ultimo;
                LerCampos(retorno.segmentoT, ctx, *ultimo, linha);
                if (retorno.aposSegmentoT)
                    retorno.aposSegmentoT(ctx, *ultimo, linha);
            } else if (!ultimo) {
                // A segment before the first T has no title to fill.
                continue;
            } else if (segmento == QLatin1String("U")) {
                LerCampos(retorno.segmentoU, ctx, *ultimo, linha);
                if (retorno.aposSegmentoU)
                    retorno.aposSegmentoU(ctx, *ultimo, linha);
            } else if (retorno.outroSegmento) {
                retorno.outroSegmento(ctx, *ultimo, linha);
            }
        } catch (const BoletoError& e) {
            RecusarLinhaDoRetorno(i, e);
        }
    }
}

// Checks that the return belongs to the configured beneficiary. It returns true or throws, never
// false. cnpjCpf must arrive as digits only, because it is compared directly with the
// beneficiary's digits.
bool TZEDiBancoClass::ValidarDadosRetorno(const QString& agencia, const QString& conta,
                                          bool compararComConvenio, const QString& cnpjCpf)
{
    TZEDiBoleto& b = Boleto();
    b.NomearBeneficiarioRetorno(agencia, conta, compararComConvenio);
    // When the beneficiary is to be taken from the file, there is nothing to compare it with.
    if (b.LeCedenteRetorno)
        return true;
    const TZEDiCedente& ced = Cedente();
    // A header whose document is no CPF or CNPJ (zeros where the bank leaves it out) says nothing
    // of whose file it is: the titles are read and the header's fault reported.
    if (!cnpjCpf.isEmpty() && !AvisarDocumentoInvalidoDoRetorno(Boleto(), cnpjCpf) &&
        cnpjCpf != SomenteDigitos(ced.CNPJCPF()))
        throw EZEDiBoleto(
            QStringLiteral("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!").arg(cnpjCpf));
    // Without an account in the file, the agency is not compared either.
    if (!conta.isEmpty()) {
        const qint64 agenciaArquivo = LerInteiro(agencia).value_or(-1);
        const qint64 agenciaCedente = SomenteDigitos(ced.Agencia()).toLongLong();
        bool confere;
        if (compararComConvenio) {
            confere = agenciaArquivo == agenciaCedente &&
                      LerInteiro(conta).value_or(-1) == SomenteDigitos(ced.CodigoCedente).toLongLong();
        } else {
            // The file may carry the account cut to its last digits or filled with zeros to its
            // field; either is the beneficiary's account.
            const QString contaCedente = SomenteDigitos(ced.Conta());
            // For account 12345, a file with "2345" matches by its last four digits and one with
            // "0000012345" matches by value. The tests for digits and for a non-empty account
            // matter because two optionals without a value compare equal, which would let two
            // unreadable accounts match.
            confere =
                agenciaArquivo == agenciaCedente && (Ultimos(contaCedente, int(conta.size())) == conta ||
                                                     (ApenasDigitos(conta) && !contaCedente.isEmpty() &&
                                                      LerInteiro(conta) == LerInteiro(contaCedente)));
        }
        if (!confere)
            throw EZEDiBoleto(
                QStringLiteral("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!")
                    .arg(agencia, conta));
    }
    return true;
}

int TZEDiBancoClass::DefinePosicaoNossoNumeroRetorno() const
{
    if (r().DefinePosicaoNossoNumeroRetorno)
        return r().DefinePosicaoNossoNumeroRetorno(*this);
    // Columns counted from 1; DefineNossoNumeroRetorno takes off 1 for QString::mid.
    return Boleto().LayoutRemessa == c240 ? 46 : 71;
}

int TZEDiBancoClass::DefineTamanhoNossoNumeroRetorno() const
{
    if (r().DefineTamanhoNossoNumeroRetorno)
        return r().DefineTamanhoNossoNumeroRetorno(*this);
    return TamanhoMaximoNossoNum;
}

QString TZEDiBancoClass::DefineNossoNumeroRetorno(const QString& linha) const
{
    // Reading the full number skips the bank's width hook but keeps its position.
    // TamanhoMaximoNossoNum may be the temporary width a reader has set for this file.
    const int tamanho =
        Boleto().LerNossoNumeroCompleto ? TamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
    return linha.mid(DefinePosicaoNossoNumeroRetorno() - 1, tamanho);
}

int TZEDiBancoClass::DefinePosicaoCarteiraRetorno() const
{
    return Boleto().LayoutRemessa == c240 ? 39 : 22;
}

QString TZEDiBancoClass::DefineSeuNumeroRetorno(const QString& linha) const
{
    return Trecho(linha, 106, 130);
}

QString TZEDiBancoClass::DefineNumeroDocumentoRetorno(const QString& linha) const
{
    // The offset counts from 0, so the field starts at column 59. A shorter line gives a shorter
    // or empty text.
    return linha.mid(58, TamanhoNumeroDocumento);
}

QString TZEDiBancoClass::DefineCNPJCPFRetorno(const QString& linha) const
{
    return SomenteDigitos(Trecho(linha, 19, 32));
}

// Turns eight digits into a date with slashes: "05032024" becomes "05/03/2024". The date is not
// validated, so blanks come out as blanks between slashes.
QString TZEDiBancoClass::DefineDataOcorrencia(const QString& linha) const
{
    return Trecho(linha, 138, 139) + QLatin1Char('/') + Trecho(linha, 140, 141) + QLatin1Char('/') +
           Trecho(linha, 142, 145);
}

// Reads five two-character motives in columns 214 to 223 and adds each with its description,
// keeping the two lists in step. With "0300120000" it adds "03" and "12", going past the zero pair
// between them. The title's occurrence type must already be set, since the description depends on
// it.
void TZEDiBancoClass::DefineRejeicaoComplementoRetorno(const QString& linha, TZEDiTitulo& titulo)
{
    for (int pos = 214; pos <= 222; pos += 2) {
        const QString par = Trecho(linha, pos, pos + 1);
        if (par.trimmed().isEmpty() || par.trimmed() == QLatin1String("00"))
            continue;
        titulo.MotivoRejeicaoComando << par;
        // A motive that is not a number is looked up as 0, while its original text stays in the
        // other list.
        titulo.DescricaoMotivoRejeicaoComando << ZEDiBanco->CodMotivoRejeicaoToDescricao(
            titulo.OcorrenciaOriginal.Tipo, int(LerInteiro(par).value_or(0)));
    }
}
