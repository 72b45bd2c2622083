/*
 * Imports fixed-width text files into the stock, customer and supplier tables, following a column
 * map stored as text in migratxt. ImportarTxt reads the map of each requested kind, parses it with
 * MapaImportacaoTxt::Ler, finds the file and hands both to ImportarArquivoTxt, which updates or
 * inserts one row per line in a single transaction. LinhasLayoutTxt and ComporMapaTxt serve the
 * editing of that map: the first lists the table's columns as map lines, the second turns the
 * marked lines back into text that Ler understands. Linha and LerLinha must therefore agree on the
 * format.
 */
#include "admin/importacao_txt.h"

#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

// The order here is the order in which ImportarTxt runs the kinds. The list is built once and
// lives for the whole run, which keeps the pointers given by TipoImportacaoPorNome valid. The
// pairs in inner braces are defaults for new rows; their column names must be in lower case, since
// they are looked up in a map with lower-case keys.
const std::vector<TipoImportacaoTxt>& TiposImportacaoTxt()
{
    static const std::vector<TipoImportacaoTxt> tipos = {
        {"Estoque",
         "estoque",
         "Estoque.txt",
         "estoque",
         "codigo",
         {{"tipoproduto", "Produto"}, {"unidade", "UND"}, {"ativo", "S"}},
         "Não existe definição dos campos para importação do estoque, defina isso em Configuração Global "
         "!!!"},
        {"Cliente",
         "cliente",
         "Cliente.txt",
         "cliente",
         "fantasia",
         {{"tipocli", "BOM"}},
         "Não existe definição dos campos para importação de cliente, defina isso em Configuração Global "
         "!!!"},
        {"Fornecedor",
         "fornecedor",
         "fornecedor.txt",
         "fornec",
         "fantasia",
         {{"tipocli", "BOM"}},
         "Não existe definição dos campos para importação de fornecedor, defina isso em Configuração Global "
         "!!!"},
    };
    return tipos;
}

const TipoImportacaoTxt* TipoImportacaoPorNome(const QString& nome)
{
    for (const TipoImportacaoTxt& t : TiposImportacaoTxt())
        if (nome.compare(QString::fromUtf8(t.nome), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Fim carries the length, not an end position. For codigo, 1 and 11 the result is "(codigo)", 19
// spaces up to width 27, then "[Ini=001 Fim=011]". A longer name is not cut; it just pushes the
// bracket to the right.
QString MapaImportacaoTxt::Linha(const QString& coluna, int inicio, int tamanho)
{
    const QString nome = "(" + coluna.toLower() + ")";
    return nome.leftJustified(27, ' ') +
           QString("[Ini=%1 Fim=%2]").arg(inicio, 3, 10, QChar('0')).arg(tamanho, 3, 10, QChar('0'));
}

// Reads back what Linha writes, with one to three digits per number, so values reach 999. Text
// after the closing bracket is ignored. When the format does not match, campo is left untouched;
// check the result before using it.
bool MapaImportacaoTxt::LerLinha(const QString& linha, CampoMapaTxt& campo)
{
    static const QRegularExpression formato(R"(^\s*\(([^)]*)\)\s*\[Ini=(\d{1,3}) Fim=(\d{1,3})\])");
    const QRegularExpressionMatch m = formato.match(linha);
    if (!m.hasMatch())
        return false;
    campo.coluna = m.captured(1).trimmed();
    campo.inicio = m.captured(2).toInt();
    campo.tamanho = m.captured(3).toInt();
    return !campo.coluna.isEmpty();
}

// Lines that are neither a discard list nor a readable field are passed over without a message, so
// a text with no valid field gives an empty campos, which ImportarTxt treats as a missing map.
MapaImportacaoTxt MapaImportacaoTxt::Ler(const QString& texto)
{
    MapaImportacaoTxt mapa;
    for (const QString& bruta : texto.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts)) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith("descartar[", Qt::CaseInsensitive)) {
            // "descartar[" has 10 characters, so mid(10) starts right after the bracket:
            // "descartar[H, T]" gives the prefixes "H" and "T". A prefix cannot itself contain a
            // comma or "]". Several such lines add up.
            const QString lista = linha.mid(10).section(']', 0, 0);
            for (const QString& p : lista.split(','))
                if (!p.trimmed().isEmpty())
                    mapa.descartar << p.trimmed();
            continue;
        }
        CampoMapaTxt campo;
        if (LerLinha(linha, campo))
            mapa.campos.push_back(campo);
    }
    return mapa;
}

// Writes the form that Ler reads, with the discard list first and left out when there are no
// prefixes.
QString MapaImportacaoTxt::Texto() const
{
    QStringList linhas;
    if (!descartar.isEmpty())
        linhas << "descartar[" + descartar.join(',') + "]";
    for (const CampoMapaTxt& c : campos)
        linhas << Linha(c.coluna, c.inicio, c.tamanho);
    return linhas.join(CRLF);
}

namespace {

// Decides how a slice is written into the SQL by ValorColunaTxt.
enum class TipoColunaTxt { Texto, Numero, Data };

// A slice of a line: from the 1-based position, that many characters; short or empty past the end.
QString FatiaTxt(const QString& linha, int inicio, int tamanho)
{
    // The map may carry 000 for either number. From "ABCDEF", start 3 and length 2 give mid(2, 2),
    // that is "CD".
    if (inicio < 1 || tamanho < 1)
        return {};
    return linha.mid(inicio - 1, tamanho);
}

// Turns a slice into a piece of SQL ready to be joined into the statement, quotes included where
// they are needed; callers must not quote it again.
QString ValorColunaTxt(TipoColunaTxt tipo, const QString& fatia)
{
    switch (tipo) {
    case TipoColunaTxt::Numero:
        return "'" + ValorSql(TextoParaValor(fatia.trimmed())) + "'";
    case TipoColunaTxt::Data: {
        const QString data =
            fatia.trimmed().isEmpty() ? QString() : DataParaTexto(TextoParaData(fatia.trimmed()));
        // A blank slice, or a date whose conversion gives no text, is stored as NULL rather than
        // as an empty string.
        return data.isEmpty() ? QString("NULL") : DataSql(data);
    }
    case TipoColunaTxt::Texto:
        break;
    }
    return ColocarAspas(fatia.trimmed());
}

} // namespace

// Each line updates the row that has its key or inserts a new one. Server errors are not thrown to
// the caller: they come back in erro, with importadas at zero. The optional progresso receives the
// number of the line being handled, counted from 1.
ResultadoImportacaoTxt ImportarArquivoTxt(const TipoImportacaoTxt& tipo, const MapaImportacaoTxt& mapa,
                                          const QString& arquivo, const std::function<void(int)>& progresso)
{
    ResultadoImportacaoTxt r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = "Não foi possível ler o arquivo [" + arquivo + "] !!!";
        return r;
    }
    Connection& rede = QvDbGlobal().Rede;
    const QString tabela = QString::fromUtf8(tipo.tabela);
    const QString chave = QString::fromUtf8(tipo.chave);
    const bool produto = tabela == "estoque";
    // Zero means that no line is to blame, as while the columns are being read; the error message
    // then names none.
    int linhaAtual = 0;
    try {
        // The columns of the table and their kinds; a mapped column the table does not have
        // is left out rather than failing every line.
        std::map<QString, std::pair<QString, TipoColunaTxt>> colunas;
        {
            Dataset ds(&rede);
            // "limit 0" brings the column descriptions without any row.
            ds.setSql("select * from " + tabela + " limit 0");
            ds.open();
            for (int i = 0; i < ds.fieldCount(); ++i) {
                const Field& c = ds.field(i);
                // Kinds other than Float, Date and DateTime stay Texto, so their slices are
                // trimmed and quoted without conversion.
                TipoColunaTxt t = TipoColunaTxt::Texto;
                if (c.type() == FieldType::Float)
                    t = TipoColunaTxt::Numero;
                else if (c.type() == FieldType::Date || c.type() == FieldType::DateTime)
                    t = TipoColunaTxt::Data;
                colunas[c.name().toLower()] = {c.name(), t};
            }
        }
        std::vector<CampoMapaTxt> campos;
        // recno is dropped even when mapped, because it identifies the row in the update below and
        // must not be overwritten from the file.
        for (const CampoMapaTxt& c : mapa.campos)
            if (colunas.count(c.coluna.toLower()) && c.coluna.compare("recno", Qt::CaseInsensitive) != 0)
                campos.push_back(c);
        const auto achaChave = std::find_if(campos.begin(), campos.end(), [&](const CampoMapaTxt& c) {
            return c.coluna.compare(chave, Qt::CaseInsensitive) == 0;
        });
        // Where the key is cut from the line. Without a mapped key column, the first mapped field
        // supplies the value that is searched for in the key column.
        const CampoMapaTxt campoChave = achaChave != campos.end() ? *achaChave
                                        : campos.empty()          ? CampoMapaTxt{}
                                                                  : campos.front();

        // Files from older Windows systems come in Windows-1252 (Latin-1 with the dashes,
        // quotes and euro sign in 0x80-0x9F); a file that reads as UTF-8 is taken as such.
        QString conteudo = TextFromStoredBytes(f.readAll());
        // DOS programs close a text file with an end-of-file mark (Ctrl-Z): it is not a record.
        while (true) {
            // Strips closing marks from the end, with any blank text after them, one per turn. A
            // mark followed by real text ends the loop and stays in the content.
            const qsizetype marca = conteudo.lastIndexOf(QChar(26));
            if (marca < 0 || !conteudo.mid(marca + 1).trimmed().isEmpty())
                break;
            conteudo.truncate(marca);
        }
        // Lines end in LF, CR LF, or CR alone in a file with no LF (older Mac exports).
        const QStringList linhas = LinhasDoTexto(conteudo);

        // Covers all the lines and the final clean-up. The commit comes last, so an error on any
        // line leaves it unreached.
        Transaction unidade(rede);
        // Every line is a record: none is skipped on the way.
        for (const QString& linha : linhas) {
            // Counted before the discard test, so that the number in an error message includes the
            // discarded lines.
            ++r.linhas;
            linhaAtual = r.linhas;
            if (progresso)
                progresso(r.linhas);
            // The prefix is compared with the raw line, case-sensitive and with leading spaces
            // counted. An empty prefix would match every line, hence the guard.
            if (std::any_of(mapa.descartar.begin(), mapa.descartar.end(),
                            [&](const QString& p) { return !p.isEmpty() && linha.startsWith(p); }))
                continue;
            QString valorChave = FatiaTxt(linha, campoChave.inicio, campoChave.tamanho);
            if (produto)
                valorChave = valorChave.left(11).replace(' ', '0');
            else
                valorChave = valorChave.trimmed();

            QStringList nomes, valores;
            for (const CampoMapaTxt& c : campos) {
                // campos holds only columns found in colunas, so this lookup never adds an entry.
                // nome is the table's own spelling.
                const auto& [nome, tipoColuna] = colunas[c.coluna.toLower()];
                QString fatia = FatiaTxt(linha, c.inicio, c.tamanho);
                if (produto && (nome.compare("codigo", Qt::CaseInsensitive) == 0 ||
                                nome.compare("codigofornecedor", Qt::CaseInsensitive) == 0)) {
                    // codigo is written exactly as it was searched for; otherwise the stored code
                    // could differ from the one looked up at the next import. A blank
                    // codigofornecedor is left blank instead of becoming a row of zeros.
                    if (nome.compare("codigo", Qt::CaseInsensitive) == 0)
                        fatia = valorChave;
                    else if (!fatia.trimmed().isEmpty())
                        fatia = fatia.replace(' ', '0');
                }
                nomes << nome;
                valores << ValorColunaTxt(tipoColuna, fatia);
            }
            // With no column to write, the statements below would be malformed.
            if (nomes.isEmpty())
                continue;
            // Runs for each line inside the transaction, so a key repeated in the file finds the
            // row its earlier line inserted and updates it: the last line wins.
            const ResultSet existe = rede.query("select recno from " + tabela + " where " + chave + "=" +
                                                ColocarAspas(valorChave) + " limit 1");
            if (!existe.rows.empty()) {
                // Only mapped columns are set; the others keep their values, and the kind's
                // defaults are not applied to an existing row.
                QStringList atribuicoes;
                for (int i = 0; i < nomes.size(); ++i)
                    atribuicoes << nomes[i] + "=" + valores[i];
                rede.execute("update " + tabela + " set " + atribuicoes.join(',') +
                             " where recno=" + ColocarAspas(existe.rows.front()[0].value_or(QString())));
            } else {
                // A default goes in only when the file does not supply the column and the table
                // has it. A mapped column counts as supplied even if its slice is blank.
                for (const auto& [coluna, padrao] : tipo.padroes)
                    if (!nomes.contains(QString::fromUtf8(coluna), Qt::CaseInsensitive) &&
                        colunas.count(QString::fromUtf8(coluna))) {
                        nomes << QString::fromUtf8(coluna);
                        valores << ColocarAspas(QString::fromUtf8(padrao));
                    }
                rede.execute("insert into " + tabela + " (" + nomes.join(',') + ") values (" +
                             valores.join(',') + ")");
            }
            // A row left without its key goes with the clean-up below: it was not imported.
            if (!valorChave.isEmpty() && (!existe.rows.empty() || nomes.contains(chave, Qt::CaseInsensitive)))
                ++r.importadas;
        }
        // The clean-up belongs to no line, so an error in it must not be blamed on the last one
        // read.
        linhaAtual = 0;
        // Has no limit to the rows of this import: rows that already lacked a key are deleted as
        // well.
        rede.execute("delete from " + tabela + " where " + chave + "='' or " + chave + " is null");
        unidade.commit();
    } catch (const SqlError& e) {
        // The shop corrects the file and imports it again: the line the server refused is named.
        r.erro = "A importação de [" + QString::fromUtf8(tipo.arquivo) + "] não foi gravada: " +
                 (linhaAtual > 0 ? "linha " + QString::number(linhaAtual) + ": " : QString()) + e.message();
        // Nothing was committed, so the count of imported rows is withdrawn; linhas still tells
        // how far the reading went.
        r.importadas = 0;
    }
    return r;
}

namespace {

// The kind's file in the program's "txt" folder. Shops bring it named in any case
// ("estoque.txt", "ESTOQUE.TXT"), as the file systems they come from never told the names
// apart: the name as written first, then any name that differs only in case. Empty when none.
QString ArquivoDoTipo(const QString& nome)
{
    const QDir pasta(PastaPrograma() + "/txt");
    if (QFileInfo(pasta.filePath(nome)).isFile())
        return pasta.filePath(nome);
    for (const QString& entrada : pasta.entryList(QDir::Files))
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(entrada);
    return {};
}

} // namespace

// Runs the requested kinds in the order of TiposImportacaoTxt(), not in the order of tipos, and
// stops at the first failure with its message. Each file has its own transaction, so if Cliente
// fails after Estoque succeeded, the stock rows stay. An empty answer means that no error
// occurred, which is also the case when no name matches.
QString ImportarTxt(const QStringList& tipos, const std::function<void(int)>& progresso)
{
    for (const TipoImportacaoTxt& t : TiposImportacaoTxt()) {
        if (!tipos.contains(QString::fromUtf8(t.nome), Qt::CaseInsensitive))
            continue;
        QString texto;
        try {
            const ResultSet r = QvDbGlobal().Rede.query("select " + QString::fromUtf8(t.colunaMapa) +
                                                        " from migratxt limit 1");
            // No row or a NULL leaves the text empty, which ends in the kind's semMapa message
            // below.
            if (!r.rows.empty())
                texto = r.rows.front()[0].value_or(QString());
        } catch (const SqlError& e) {
            return e.message();
        }
        const MapaImportacaoTxt mapa = MapaImportacaoTxt::Ler(texto);
        // A map with only a discard list counts as undefined too.
        if (mapa.campos.empty())
            return QString::fromUtf8(t.semMapa);
        const QString arquivo = ArquivoDoTipo(QString::fromUtf8(t.arquivo));
        if (arquivo.isEmpty())
            return "Não foi encontrado o arquivo [" + QString::fromUtf8(t.arquivo) + "] na pasta " +
                   PastaPrograma() + "/txt impossível fazer importação !!!";
        const ResultadoImportacaoTxt r = ImportarArquivoTxt(t, mapa, arquivo, progresso);
        if (!r.erro.isEmpty())
            return r.erro;
    }
    return {};
}

// Lists the table's columns as map lines: those in the stored map are marked and carry their
// position, the rest are unmarked with 000 for both numbers. recno is left out because the import
// ignores it. Mapped columns that the table lacks do not appear, and a server error gives an empty
// list.
std::vector<LinhaLayoutTxt> LinhasLayoutTxt(const TipoImportacaoTxt& tipo, const QString& mapaTexto)
{
    const MapaImportacaoTxt mapa = MapaImportacaoTxt::Ler(mapaTexto);
    std::vector<LinhaLayoutTxt> linhas;
    try {
        const ResultSet r =
            QvDbGlobal().Rede.query("select * from " + QString::fromUtf8(tipo.tabela) + " limit 0");
        for (const ColumnInfo& c : r.columns) {
            const QString nome = c.name.toLower();
            if (nome == "recno")
                continue;
            const auto it = std::find_if(mapa.campos.begin(), mapa.campos.end(),
                                         [&](const CampoMapaTxt& m) { return m.coluna.toLower() == nome; });
            if (it != mapa.campos.end())
                linhas.push_back({MapaImportacaoTxt::Linha(nome, it->inicio, it->tamanho), true});
            else
                linhas.push_back({MapaImportacaoTxt::Linha(nome, 0, 0), false});
        }
    } catch (const SqlError&) {
        return {};
    }
    // Lines begin with "(" and the column name, so sorting by text puts the columns in name order.
    std::sort(linhas.begin(), linhas.end(),
              [](const LinhaLayoutTxt& a, const LinhaLayoutTxt& b) { return a.linha < b.linha; });
    return linhas;
}

// Applies the typed position to the selected line of linhas, in place, and returns the whole map
// text. An empty result is ambiguous, as it also arises when nothing is marked and there is no
// discard list, so the caller must look at recusa to detect a refusal. A refusal leaves linhas
// unchanged.
QString ComporMapaTxt(std::vector<LinhaLayoutTxt>& linhas, int selecionada, int inicio, int tamanho,
                      const QString& descartar, QString& recusa)
{
    recusa.clear();
    // An index outside the list, such as -1, skips the position checks, and the text is simply
    // rebuilt from the lines as they are.
    if (selecionada >= 0 && selecionada < int(linhas.size())) {
        if (inicio < 1) {
            recusa = ", Posição do Campo tem que ser maior que zero !!!";
            return {};
        }
        if (tamanho < 1) {
            recusa = ", Comprimento do Campo tem que ser maior que zero !!!";
            return {};
        }
        CampoMapaTxt c;
        if (MapaImportacaoTxt::LerLinha(linhas[size_t(selecionada)].linha, c))
            linhas[size_t(selecionada)].linha = MapaImportacaoTxt::Linha(c.coluna, inicio, tamanho);
    }
    QStringList texto;
    if (!descartar.trimmed().isEmpty())
        texto << "descartar[" + descartar.trimmed() + "]";
    // Unmarked lines are left out, even the selected one just rewritten. With descartar "H" and
    // only codigo marked at 1 and 11, the text is "descartar[H]" followed by the codigo line
    // ending in "[Ini=001 Fim=011]".
    for (const LinhaLayoutTxt& l : linhas)
        if (l.marcada)
            texto << l.linha;
    return texto.join(CRLF);
}
