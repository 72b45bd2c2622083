#include "admin/intercambio_pacote.h"

#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr quint32 MarcaPacote = 0x5a465831; // "ZFX1"
const QString SufixoLinhasPacote = ".linhas";

QString DataHoraInicioPacote(const QDate& d)
{
    return d.isValid() ? "'" + d.toString("yyyy-MM-dd") + " 00:00:01'" : QStringLiteral("null");
}

QString DataHoraFimPacote(const QDate& d)
{
    return d.isValid() ? "'" + d.toString("yyyy-MM-dd") + " 23:59:59'" : QStringLiteral("null");
}

// Writes one table's rows: the mark, the columns, then each row as (null, text) pairs.
void GravarLinhasPacote(const ResultSet& r, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("não foi possível gravar " + arquivo.toStdString());
    QDataStream out(&f);
    out.setVersion(QDataStream::Qt_6_0);
    out << MarcaPacote;
    QStringList colunas;
    for (const ColumnInfo& c : r.columns)
        colunas << c.name;
    out << colunas << qint64(r.rows.size());
    for (const auto& linha : r.rows)
        for (const auto& valor : linha) {
            out << bool(!valor.has_value());
            out << valor.value_or(QString());
        }
    // A file cut short by a full disk would go in the package as if whole.
    if (out.status() != QDataStream::Ok || !f.flush())
        throw std::runtime_error(
            ("não foi possível gravar " + arquivo + ": " + f.errorString()).toStdString());
}

// The head of a table's rows as GravarLinhasPacote writes it. The column list is read name by
// name: its count comes from the file, and a count the file cannot hold (a name takes at least
// its four-byte length) must not reserve memory for it. A table has at least one column.
bool LerCabecalhoPacote(QDataStream& in, qint64 tamanhoArquivo, QStringList& colunas, qint64& linhas)
{
    quint32 marca = 0, quantas = 0;
    in >> marca >> quantas;
    if (marca != MarcaPacote || in.status() != QDataStream::Ok || quantas == 0 ||
        quantas > quint64(tamanhoArquivo - in.device()->pos()) / 4)
        return false;
    for (quint32 i = 0; i < quantas && in.status() == QDataStream::Ok; ++i) {
        QString coluna;
        in >> coluna;
        colunas << coluna;
    }
    in >> linhas;
    return in.status() == QDataStream::Ok && linhas >= 0;
}

// Asked of the catalogue, not by a statement the server may refuse: inside the package's reading
// unit a refused statement would end the unit.
bool TabelaExistePacote(Connection& c, const QString& tabela)
{
    return !c.query("select 1 from information_schema.tables where table_schema=database() and table_name=" +
                    ColocarAspas(tabela))
                .rows.empty();
}

// A byte column's value is read one byte per character; between quotes it would go as UTF-8
// text, every byte above 127 written as two. A value that holds characters beyond one byte came
// from a text column of the sender and goes as its text.
QByteArray BytesDoPacote(const QString& valor)
{
    for (const QChar ch : valor)
        if (ch.unicode() > 0xFF)
            return valor.toUtf8();
    return valor.toLatin1();
}

} // namespace

QString DataSqlPacote(const QDate& d)
{
    return d.isValid() ? "'" + d.toString("yyyy-MM-dd") + "'" : QStringLiteral("null");
}

QString MontarPacote(Connection& conexao, const std::vector<TabelaPacote>& tabelas, const QString& arquivoZip)
{
    QTemporaryDir pasta;
    try {
        {
            // One unit: every table is read from the same view of the database.
            Transaction leitura(conexao);
            for (const TabelaPacote& t : tabelas) {
                if (!t.aviso.isEmpty())
                    MostrarAlerta(t.aviso, 0);
                if (!TabelaExistePacote(conexao, t.tabela))
                    continue;
                const ResultSet r =
                    conexao.query("select * from " + t.tabela +
                                  (t.condicao.isEmpty() ? QString() : " where " + t.condicao));
                GravarLinhasPacote(r, pasta.filePath(t.tabela + SufixoLinhasPacote));
            }
            leitura.commit();
        }
        MostrarAlerta("Comprimindo Arquivos", 0);
        QFile::remove(arquivoZip);
        for (const QString& arquivo : QDir(pasta.path()).entryList(QDir::Files, QDir::Name))
            CompactarArquivo(pasta.filePath(arquivo), arquivoZip);
    } catch (const SqlError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QStringList ColunasComuns(Connection& conexao, const QString& origem, const QString& destino)
{
    const ResultSet o = conexao.query("select * from " + origem + " limit 0");
    const ResultSet d = conexao.query("select * from " + destino + " limit 0");
    QStringList deOrigem;
    for (const ColumnInfo& c : o.columns)
        deOrigem << c.name.toLower();
    QStringList comuns;
    for (const ColumnInfo& c : d.columns)
        if (c.name.toLower() != "recno" && deOrigem.contains(c.name.toLower()))
            comuns << c.name;
    return comuns;
}

QString AssuntoTravaIntercambio()
{
    return QStringLiteral("intercambio");
}

void DescartarPacote(Connection& conexao, const QStringList& tabelas)
{
    for (const QString& t : tabelas)
        try {
            conexao.execute("drop table if exists ftp" + t);
        } catch (const SqlError&) {
            // a table another statement holds is left for the next loading, which drops it first
        }
}

QStringList CarregarPacote(Connection& conexao, const QString& arquivoZip, QString& erro)
{
    QTemporaryDir pasta;
    // The unpacking refuses entries that name a parent folder or an absolute path.
    const QFileInfo zip(arquivoZip);
    if (!DescompactarArquivo(zip.absolutePath() + "/", zip.fileName(), pasta.path() + "/")) {
        erro = "O pacote [" + zip.fileName() + "] não pôde ser descompactado.";
        return {};
    }
    const QStringList entradas =
        QDir(pasta.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entradas)
        if (!e.endsWith(SufixoLinhasPacote) || QFileInfo(pasta.filePath(e)).isDir()) {
            erro = "O pacote [" + zip.fileName() + "] traz um arquivo que não é de tabela: " + e;
            return {};
        }
    QStringList carregadas;
    // A package that stops loading leaves none of its staging tables behind.
    QStringList iniciadas;
    auto descartar = [&] {
        DescartarPacote(conexao, iniciadas);
        return QStringList();
    };
    try {
        for (const QString& entrada : entradas) {
            const QString tabela = entrada.chopped(SufixoLinhasPacote.size()).toLower();
            // Only names the shop database has are loaded; a name is never taken as SQL as it came.
            static const QRegularExpression nomeValido("^[a-z0-9_]+$");
            if (!nomeValido.match(tabela).hasMatch() || !TabelaExistePacote(conexao, tabela))
                continue;
            QFile f(pasta.filePath(entrada));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QDataStream in(&f);
            in.setVersion(QDataStream::Qt_6_0);
            QStringList colunas;
            qint64 linhas = 0;
            if (!LerCabecalhoPacote(in, f.size(), colunas, linhas)) {
                erro = "O arquivo [" + entrada + "] do pacote não está no formato do sistema.";
                return descartar();
            }
            // Each value takes at least five bytes (its null flag and its text's length): a count
            // of rows the file cannot hold is a cut or damaged file, refused before any insert.
            if (linhas > (f.size() - f.pos()) / (qint64(colunas.size()) * 5)) {
                erro = "O arquivo [" + entrada + "] do pacote está incompleto.";
                return descartar();
            }
            const QString staging = "ftp" + tabela;
            iniciadas << tabela;
            conexao.execute("drop table if exists " + staging);
            conexao.execute("create table " + staging + " like " + tabela);
            // The package's columns that the staging table has, each quoted as a name.
            const ResultSet vivas = conexao.query("select * from " + staging + " limit 0");
            QStringList existentes;
            for (const ColumnInfo& c : vivas.columns)
                existentes << c.name.toLower();
            QList<bool> usadas(colunas.size(), false);
            QList<bool> binarias(colunas.size(), false);
            QStringList nomes;
            for (int i = 0; i < colunas.size(); ++i)
                if (const qsizetype k = existentes.indexOf(colunas[i].toLower()); k >= 0) {
                    usadas[i] = true;
                    binarias[i] = vivas.columns[size_t(k)].binary;
                    nomes << "`" + colunas[i] + "`";
                }
            QStringList lote;
            auto gravarLote = [&] {
                if (lote.isEmpty())
                    return;
                conexao.execute("insert into " + staging + " (" + nomes.join(',') + ") values " +
                                lote.join(','));
                lote.clear();
            };
            for (qint64 n = 0; n < linhas; ++n) {
                QStringList valores;
                for (int i = 0; i < colunas.size(); ++i) {
                    bool nulo = false;
                    QString valor;
                    in >> nulo >> valor;
                    if (!usadas[i])
                        continue;
                    if (nulo)
                        valores << QString("NULL");
                    else if (binarias[i])
                        valores << SqlBytesLiteral(BytesDoPacote(valor));
                    else
                        valores << ColocarAspas(valor);
                }
                if (in.status() != QDataStream::Ok) {
                    erro = "O arquivo [" + entrada + "] do pacote está incompleto.";
                    return descartar();
                }
                lote << "(" + valores.join(',') + ")";
                if (lote.size() >= 500)
                    gravarLote();
            }
            gravarLote();
            carregadas << tabela;
        }
    } catch (const SqlError& e) {
        erro = e.message();
        return descartar();
    }
    return carregadas;
}

std::vector<TabelaPacote> TabelasMovimentoFilial(const QString& empresa, const QDate& inicio,
                                                 const QDate& fim, const QString& tabelaLog)
{
    const QString e = "empresa=" + ColocarAspas(empresa);
    const QString a = DataSqlPacote(inicio), b = DataSqlPacote(fim);
    const QString periodo = " and data>=" + a + " and data<=" + b;
    // A document's items travel with it, whatever their own date.
    auto itens = [&](const QString& cabecalho, const QString& tabela) {
        return "exists (select 1 from " + cabecalho + " h where h.empresa=" + tabela +
               ".empresa and h.numero=" + tabela + ".numero and h." + e + " and h.data>=" + a +
               " and h.data<=" + b + ")";
    };
    // In the order the branch has always prepared them, each under its notice.
    std::vector<TabelaPacote> tabelas = {
        {"venda", e + periodo, "1/7 - Preparando Vendas para Enviar para Matriz"},
        // Receivables and payables go by their dates alone, whatever their company: the head
        // office takes from them only the branch's.
        {"recpag",
         "(datadocumento>=" + a + " and datadocumento<=" + b + ") or (datapagamento>=" + a +
             " and datapagamento<=" + b + ")",
         "2/7 - Preparando Contas a Receber para Enviar para Matriz"},
        {"cliente", e, "3/7 - Preparando Cliente para Enviar para Matriz"},
        {"apurado", e + periodo, "4/7 - Preparando Apuração de Caixa para Enviar para Matriz"},
        {"danfe",
         e + " and datahora>=" + DataHoraInicioPacote(inicio) + " and datahora<=" + DataHoraFimPacote(fim),
         "Preparando Danfe para Enviar para Matriz"},
        {"apuradodet", e + periodo, "5/7 - Preparando Detalhe da Apuração de Caixa para Enviar para Matriz"},
        {"caixa", e + " and dataemissao>=" + a + " and dataemissao<=" + b,
         "6/7 - Preparando Movimento do Caixa para Enviar para Matriz"},
        {"os", e + periodo, "7/7 - Preparando Ordem de Serviço para Enviar para Matriz"},
        {"vendadet", itens("venda", "vendadet"), "Preparando Produtos Vendidos para Enviar para Matriz"},
        {"osdet", itens("os", "osdet"), "Preparando Serviços para Enviar para Matriz"},
    };
    // The month's activity log goes whole: the head office takes only this company's lines.
    if (!tabelaLog.isEmpty())
        tabelas.push_back({tabelaLog, {}});
    return tabelas;
}

namespace {

struct EscolhaMatriz
{
    const char* escolha;
    const char* rotulo; // as the head office's log has always named it
    QStringList tabelas;
};

// In the order the head office packs them.
const std::vector<EscolhaMatriz>& EscolhasMatriz()
{
    static const std::vector<EscolhaMatriz> escolhas = {
        {"Movimento Financeiro", "[RecPag]", {"recpag"}},
        {"Cliente", "[Cliente]", {"cliente"}},
        {"Fornecedor", "[Fornecedor]", {"fornec"}},
        {"Estoque", "[Estoque]", {"estoque"}},
        {"Forma de Pagamento", "[Forma de Pagamento]", {"formapag"}},
        {"Vendedor", "[Vendedor]", {"vendedor"}},
        {"Alteração de Preço", "[Preços]", {"precos"}},
        {"Grupo de Estoque", "[Grupo de Estoque]", {"grupo"}},
        {"Sub-Grupo de Estoque", "[Sub Grupo de Estoque]", {"subgrupo"}},
        {"Movimento de Estoque", "[Moviemento de Estoque]", {"venda", "vendadet"}},
    };
    return escolhas;
}

} // namespace

std::vector<TabelaPacote> TabelasCadastroMatriz(const QStringList& escolhas)
{
    std::vector<TabelaPacote> tabelas;
    for (const EscolhaMatriz& e : EscolhasMatriz())
        if (escolhas.contains(QString::fromUtf8(e.escolha)))
            for (const QString& t : e.tabelas)
                tabelas.push_back({t, {}});
    return tabelas;
}

QString RotulosCadastroMatriz(const QStringList& escolhas)
{
    QString rotulos;
    for (const EscolhaMatriz& e : EscolhasMatriz())
        if (escolhas.contains(QString::fromUtf8(e.escolha)))
            rotulos += QString::fromUtf8(e.rotulo);
    return rotulos;
}

QStringList SubstituirCadastrosFilial(Connection& conexao, const QString& propria,
                                      const QStringList& carregadas, QString& erro)
{
    struct Cadastro
    {
        const char* tabela;
        const char* rotulo;
        bool soPropria;
    };
    static const Cadastro cadastros[] = {
        {"estoque", "[Estoque]", true},
        {"cliente", "[Cliente]", false},
        {"formapag", "[Forma de Pagamento]", false},
        {"grupo", "[Grupo de Estoque]", false},
        {"precos", "[Preços]", false},
        {"subgrupo", "[SubGrupo de Estoque]", false},
        {"vendedor", "[Vendedor]", true},
        {"fornec", "[Fornecedor]", false},
    };
    const QString p = ColocarAspas(propria);
    QStringList recebidos;
    try {
        Transaction unidade(conexao);
        for (const Cadastro& c : cadastros) {
            const QString t = QString::fromUtf8(c.tabela);
            // A table kept to this company's rows is replaced only when the package has some: a
            // package of other companies' products would otherwise leave the branch with none.
            if (!carregadas.contains(t) ||
                conexao
                    .query("select 1 from ftp" + t + (c.soPropria ? " where empresa=" + p : QString()) +
                           " limit 1")
                    .rows.empty())
                continue;
            recebidos << QString::fromUtf8(c.rotulo);
            const QString colunas = ColunasComuns(conexao, "ftp" + t, t).join(',');
            conexao.execute("delete from " + t);
            conexao.execute("insert into " + t + " (" + colunas + ") select " + colunas + " from ftp" + t +
                            (c.soPropria ? " where empresa=" + p : QString()));
        }
        if (carregadas.contains("recpag")) {
            // The package's receivables and payables of this company replace the same documents.
            const QString colunas = ColunasComuns(conexao, "ftprecpag", "recpag").join(',');
            const quint64 apagadas =
                conexao.execute("delete r from recpag r join ftprecpag f on r.documento=f.documento and "
                                "r.cliente=f.cliente and r.historico=f.historico and r.empresa=f.empresa "
                                "where f.empresa=" +
                                p);
            Q_UNUSED(apagadas);
            if (conexao.execute("insert into recpag (" + colunas + ") select " + colunas +
                                " from ftprecpag where empresa=" + p) > 0)
                recebidos << "[Financeiro]";
        }
        if (carregadas.contains("venda")) {
            recebidos << "[Compra, Entrada Interna, Saída Interna]";
            const QString tipos = " and f.tipo in ('2','4','5')";
            const QString colunasDet = ColunasComuns(conexao, "ftpvendadet", "vendadet").join(',');
            const QString colunas = ColunasComuns(conexao, "ftpvenda", "venda").join(',');
            conexao.execute(
                "delete d from vendadet d join ftpvenda f on d.empresa=f.empresa and d.numero=f.numero "
                "where f.empresa=" +
                p + tipos);
            if (carregadas.contains("vendadet"))
                conexao.execute(
                    "insert into vendadet (" + colunasDet + ") select " + colunasDet +
                    " from ftpvendadet d where exists (select 1 from ftpvenda f where f.empresa=d.empresa "
                    "and f.numero=d.numero and f.empresa=" +
                    p + tipos + ")");
            conexao.execute(
                "delete v from venda v join ftpvenda f on v.empresa=f.empresa and v.numero=f.numero "
                "where f.empresa=" +
                p + tipos);
            conexao.execute("insert into venda (" + colunas + ") select " + colunas +
                            " from ftpvenda f where f.empresa=" + p + tipos);
        }
        unidade.commit();
    } catch (const SqlError& e) {
        erro = e.message();
        return {};
    }
    return recebidos;
}

QStringList IncorporarMovimentoFilial(Connection& conexao, const QString& empresa, const QDate& inicio,
                                      const QDate& fim, const QStringList& carregadas, QString& erro,
                                      QuitacaoRecPag quitacao, QList<qint64>* duracoes,
                                      const QString& avisoVendas)
{
    const QString c = ColocarAspas(empresa);
    const QString a = DataSqlPacote(inicio), b = DataSqlPacote(fim);
    const QString a1 = DataHoraInicioPacote(inicio), b1 = DataHoraFimPacote(fim);
    QStringList incorporados;
    QList<qint64> segundos;
    // Each table's time runs from its probe to its label.
    QElapsedTimer etapa;
    etapa.start();
    auto incorporado = [&](const QString& rotulo) {
        incorporados << rotulo;
        segundos << etapa.elapsed() / 1000;
    };
    auto temLinhas = [&](const QString& tabela, const QString& condicao) {
        etapa.restart();
        return carregadas.contains(tabela) &&
               !conexao.query("select 1 from ftp" + tabela + " where " + condicao + " limit 1").rows.empty();
    };
    auto inserir = [&](const QString& tabela, const QString& condicao) {
        const QString colunas = ColunasComuns(conexao, "ftp" + tabela, tabela).join(',');
        conexao.execute("insert into " + tabela + " (" + colunas + ") select " + colunas + " from ftp" +
                        tabela + " f where " + condicao);
    };
    // The company's rows of the period, under the table's alias `x`.
    auto doPeriodo = [&](const QString& x) {
        return x + ".empresa=" + c + " and " + x + ".data>=" + a + " and " + x + ".data<=" + b;
    };
    // A period's rows of the company replace the head office's copies.
    auto substituir = [&](const QString& tabela, const QString& condicao, const QString& rotulo,
                          const QString& aviso) {
        if (!temLinhas(tabela, condicao))
            return;
        MostrarAlerta(aviso, 0);
        conexao.execute("delete from " + tabela + " where " + condicao);
        inserir(tabela, condicao);
        incorporado(rotulo);
    };
    // Documents (sales, service orders): each number the package brings replaces the head
    // office's document of that number and company, items included, whatever its type.
    auto documentos = [&](const QString& cabecalho, const QString& itens, const QString& rotulo,
                          const QString& aviso) {
        const QString periodo = doPeriodo("f");
        if (!temLinhas(cabecalho, doPeriodo("ftp" + cabecalho)))
            return;
        MostrarAlerta(aviso, 0);
        conexao.execute("delete d from " + itens + " d join ftp" + cabecalho +
                        " f on d.numero=f.numero and d.empresa=f.empresa where " + periodo);
        conexao.execute("delete v from " + cabecalho + " v join ftp" + cabecalho +
                        " f on v.numero=f.numero and v.empresa=f.empresa where " + periodo);
        inserir(cabecalho, periodo);
        if (carregadas.contains(itens))
            inserir(itens, "exists (select 1 from ftp" + cabecalho +
                               " h where h.numero=f.numero and h.empresa=f.empresa and " + doPeriodo("h") +
                               ")");
        incorporado(rotulo);
    };
    try {
        Transaction unidade(conexao);
        substituir("caixa", "empresa=" + c + " and dataemissao>=" + a + " and dataemissao<=" + b, "Caixa",
                   "Incorporando Movimento de Caixa");
        for (const QString& t : carregadas) {
            static const QRegularExpression tabelaLog("^lg[0-9]{6}$");
            if (tabelaLog.match(t).hasMatch())
                substituir(t, "empresa=" + c + " and data>=" + a1 + " and data<=" + b1, t,
                           "Incorporando Log [" + t + "]");
        }
        if (temLinhas("recpag", "empresa=" + c)) {
            MostrarAlerta("Incorporando Financeiro", 0);
            // A document the head office has paid is kept; an open one is replaced.
            // Received, the documents of the period or paid in it; captured from disk, those
            // whose document date lies in the period.
            const QString doPeriodoDocumento = "f.datadocumento>=" + a + " and f.datadocumento<=" + b;
            const QString captados = "f.empresa=" + c + " and " +
                                     (quitacao == QuitacaoRecPag::PorValorPago
                                          ? doPeriodoDocumento
                                          : "((" + doPeriodoDocumento + ") or (f.datapagamento>=" + a +
                                                " and f.datapagamento<=" + b + "))");
            auto aberta = [&](const QString& x) {
                return quitacao == QuitacaoRecPag::PorValorPago
                           ? "(" + x + ".valorreal is null or " + x + ".valorreal=0)"
                           : "(" + x + ".datapagamento is null or " + x + ".datapagamento<'1900-01-02')";
            };
            // A document with a settled row keeps all its rows: its open ones are not replaced,
            // since no captured row of it is taken in their place. (The settled documents are read
            // apart, as the server refuses the deleted table in the statement's own subquery.)
            const QString quitados = "select distinct documento,datadocumento,cliente,empresa,1 as quitado "
                                     "from recpag p where p.empresa=" +
                                     c + " and not " + aberta("p");
            conexao.execute("delete r from recpag r join ftprecpag f on r.documento=f.documento and "
                            "r.datadocumento<=>f.datadocumento and r.cliente=f.cliente and "
                            "r.empresa=f.empresa left join (" +
                            quitados +
                            ") q on q.documento=r.documento and q.datadocumento<=>r.datadocumento and "
                            "q.cliente=r.cliente and "
                            "q.empresa=r.empresa where " +
                            captados + " and " + aberta("r") + " and q.quitado is null");
            inserir("recpag", captados +
                                  " and not exists (select 1 from recpag r where r.documento=f.documento and "
                                  "r.datadocumento<=>f.datadocumento and r.cliente=f.cliente and "
                                  "r.empresa=f.empresa)");
            incorporado("Financeiro");
        }
        if (temLinhas("cliente", "empresa=" + c)) {
            MostrarAlerta("Incorporando Clientes", 0);
            conexao.execute("delete from ftpcliente where fantasia is null");
            conexao.execute("delete from cliente where empresa=" + c);
            inserir("cliente", "empresa=" + c);
            incorporado("Clientes");
        }
        substituir("fornec", "empresa=" + c, "Fornecedor", "Incorporando Fornecedores");
        substituir("danfe", "empresa=" + c + " and datahora>=" + a1 + " and datahora<=" + b1, "Danfe",
                   "Incorporando Danfe");
        documentos("venda", "vendadet", "Vendas", avisoVendas);
        documentos("os", "osdet", "Ordem de Serviço", "Incorporando Ordem de Serviço");
        // Cash closings: a closing of the same operator, day and till is replaced with its
        // details, whether or not a supervisor closed it.
        const QString fechamentos = doPeriodo("f");
        if (temLinhas("apurado", doPeriodo("ftpapurado"))) {
            MostrarAlerta("Incorporando Apuração de Caixa", 0);
            const QString mesmo =
                " on x.operador=f.operador and x.data=f.data and x.numerocaixa=f.numerocaixa "
                "and x.empresa=f.empresa where " +
                fechamentos;
            conexao.execute("delete x from apuradodet x join ftpapurado f" + mesmo);
            conexao.execute("delete x from apurado x join ftpapurado f" + mesmo);
            inserir("apurado", fechamentos);
            if (carregadas.contains("apuradodet"))
                inserir(
                    "apuradodet",
                    "exists (select 1 from ftpapurado h where h.operador=f.operador and h.data=f.data and "
                    "h.numerocaixa=f.numerocaixa and h.empresa=f.empresa and " +
                        doPeriodo("h") + ")");
            incorporado("Apuração de Caixa");
        }
        unidade.commit();
    } catch (const SqlError& e) {
        erro = e.message();
        return {};
    }
    if (duracoes)
        *duracoes = segundos;
    return incorporados;
}

QList<QPair<QString, QString>> ProdutosMovimentados(Connection& conexao, const QString& empresa,
                                                    const QDate& inicio, const QDate& fim,
                                                    const QStringList& carregadas)
{
    const QString c = ColocarAspas(empresa);
    QList<QPair<QString, QString>> produtos;
    for (const auto& [cabecalho, itens] :
         {std::pair<QString, QString>{"venda", "vendadet"}, {"os", "osdet"}}) {
        if (!carregadas.contains(cabecalho) || !carregadas.contains(itens))
            continue;
        const ResultSet r =
            conexao.query("select distinct d.codigo from ftp" + itens + " d join ftp" + cabecalho +
                          " h on h.numero=d.numero and h.empresa=d.empresa where h.empresa=" + c +
                          " and h.data>=" + DataSqlPacote(inicio) + " and h.data<=" + DataSqlPacote(fim) +
                          " order by d.codigo");
        for (const auto& linha : r.rows) {
            const QPair<QString, QString> p{empresa, linha.at(0).value_or(QString())};
            if (!p.second.isEmpty() && !produtos.contains(p))
                produtos << p;
        }
    }
    return produtos;
}
