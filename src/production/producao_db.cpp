#include "production/producao_db.h"

#include "core/config/config_flags.h"
#include "core/db/busca_sql.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QRegularExpression>
#include <stdexcept>

QString TipoNovoCabecalho(VisaoProducao visao)
{
    return visao == VisaoProducao::Producao ? TipoOrdemProducao : TipoOrcamentoProducao;
}

QString TipoNovoItem(VisaoProducao visao)
{
    return visao == VisaoProducao::Orcamento ? TipoOrcamentoProducao : TipoOrdemProducao;
}

bool NumeroOrdemProducao(const QString& numero)
{
    return numero.left(2) == QLatin1String("OP");
}

TabelasProducao TabelasDaProducao(bool historico)
{
    if (historico)
        return {"prodhst", "prodthst", "matphst", "prochst", "hstconta"};
    return {"producao", "produtos", "matprima", "processo", "recpag"};
}

bool CaracteristicaVisivel(int numero)
{
    if (ConfigAtiva(QString("VisivelTitulo%1").arg(numero, 2, 10, QChar('0'))))
        return true;
    return numero == 11 && ConfigAtiva("visivettitulo11");
}

OpcoesProducao OpcoesProducao::Ler()
{
    OpcoesProducao o;
    o.porArea = ConfigAtiva("modeloproducao");
    o.itensComDimensoes = ConfigAtiva("producaoprodutoscomprimento");
    o.alturaLargura = ConfigAtiva("producaoprodutosalturalargura");
    o.porPeso = ConfigAtiva("producaomatprimapeso");
    o.objetoVisivel = ConfigAtiva("producaovisivelobjeto");
    o.projeto = ConfigAtiva("producaoprojeto");
    o.destinoProduto = ConfigAtiva("producaodestinoproduto");
    o.matPrimaAceitaProduto = ConfigAtiva("opmatprimapermiteproduto");
    o.pagamentoAutomatico = ConfigAtiva("pagamentoautomaticoproducao");
    return o;
}

ConfiguracaoProducao ConfiguracaoProducao::Ler(Connection& conexao)
{
    ConfiguracaoProducao c;
    const std::vector<LinhaSql> linhas = LinhasSql(conexao, "select * from configproducao limit 1");
    const LinhaSql linha = linhas.empty() ? LinhaSql{} : linhas.front();
    for (int i = 1; i <= 12; ++i)
        c.titulos << linha.value(QString("titulo%1").arg(i, 2, 10, QChar('0')));
    c.observacaoProducao = linha.value("observacaoproducao");
    c.observacaoOrcamento = linha.value("observacaoorcamentoproducao");
    c.tipoServicoPadrao = linha.value("tiposervicopadraoproducao");
    c.tempoEntrega = linha.value("tempoentregapadraoproducao").toInt();
    c.pagamentoCliente = linha.value("pagamentoclienteproducao");
    c.pagamentoPrincipal = linha.value("pagamentoprincipalproducao");
    c.pagamentoSecundario = linha.value("pagamentosecundarioproducao");
    c.pagamentoForma = linha.value("pagamentoformaproducao");
    return c;
}

CamposProducao& CamposProducao::operator()(const QString& coluna, const QVariant& valor)
{
    if (!NomeSqlValido(coluna))
        throw std::invalid_argument("coluna inválida: " + coluna.toStdString());
    campos_.emplace_back(coluna, Literal(valor));
    valores_.emplace_back(coluna, valor);
    return *this;
}

QString CamposProducao::Literal(const QVariant& valor)
{
    if (valor.isNull())
        return QStringLiteral("null");
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ValorSql(valor.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(valor.toLongLong());
    case QMetaType::QDate:
        return ColocarAspas(valor.toDate().toString("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return ColocarAspas(valor.toDateTime().toString("yyyy-MM-dd hh:mm:ss"));
    default:
        return ColocarAspas(valor.toString());
    }
}

QString CamposProducao::insercao(const QString& tabela) const
{
    QStringList colunas, valores;
    for (const auto& [coluna, valor] : campos_) {
        colunas << coluna;
        valores << valor;
    }
    return "insert into " + tabela + " (" + colunas.join(',') + ") values (" + valores.join(',') + ")";
}

QString CamposProducao::atribuicoes() const
{
    QStringList partes;
    for (const auto& [coluna, valor] : campos_)
        partes << coluna + "=" + valor;
    return partes.join(',');
}

TProducaoDb::TProducaoDb(Connection& conexao, bool historico)
    : conexao_(conexao), historico_(historico), tabelas_(TabelasDaProducao(historico))
{}

// A sort is a list of plain column names, each optionally followed by "desc": the form's sort
// choices are column names, and nothing else may reach the statement.
QString TProducaoDb::ordenar(const QString& ordem, bool itens) const
{
    static const QRegularExpression termo("^\\s*([A-Za-z_][A-Za-z0-9_]*)(\\s+(asc|desc))?\\s*$",
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList partes;
    for (const QString& parte : ordem.split(',', Qt::SkipEmptyParts)) {
        const auto m = termo.match(parte);
        if (!m.hasMatch())
            throw std::invalid_argument("ordem inválida: " + ordem.toStdString());
        const QString coluna = m.captured(1), sentido = m.captured(3);
        // Item numbers are texts ("01", "1.1", "100"): they sort as the numbers they write.
        if (itens && coluna.compare("item", Qt::CaseInsensitive) == 0)
            partes << "cast(item as decimal(14,4)) " + sentido;
        partes << (coluna + " " + sentido).trimmed();
    }
    return partes.isEmpty() ? QString() : " order by " + partes.join(',');
}

QString TProducaoDb::filtroEmpresas(const QString& coluna) const
{
    if (visiveis_.isEmpty())
        return {};
    return " and " + coluna + " in (" + ListaAspas(visiveis_) + ")";
}

LinhaSql TProducaoDb::Ordem(const QString& empresa, const QString& numero) const
{
    return Linha("select * from " + tabelas_.producao + " where Empresa=" + ColocarAspas(empresa) +
                 " and Numero=" + ColocarAspas(numero) + filtroEmpresas("Empresa") + " limit 1");
}

LinhaSql TProducaoDb::OrdemPorRecno(const QString& recno) const
{
    return Linha("select * from " + tabelas_.producao + " where Recno=" + ColocarAspas(recno) +
                 filtroEmpresas("Empresa"));
}

std::vector<LinhaSql> TProducaoDb::Itens(const QString& empresa, const QString& numero,
                                         const QString& ordem) const
{
    // A header without a number finds nothing.
    const QString n = numero.isEmpty() ? QStringLiteral("abc") : numero;
    return Linhas("select * from " + tabelas_.produtos + " where Empresa=" + ColocarAspas(empresa) +
                  " and Numero=" + ColocarAspas(n) + ordenar(ordem, true));
}

LinhaSql TProducaoDb::Item(const QString& recno) const
{
    return Linha("select * from " + tabelas_.produtos + " where Recno=" + ColocarAspas(recno));
}

std::vector<LinhaSql> TProducaoDb::MateriasPrimas(const QString& idProduto, const QString& ordem) const
{
    return Linhas("select * from " + tabelas_.matprima + " where id_produto=" + ColocarAspas(idProduto) +
                  filtroEmpresas("EmpresaBaixa") + ordenar(ordem, false));
}

LinhaSql TProducaoDb::MateriaPrima(const QString& recno) const
{
    return Linha("select * from " + tabelas_.matprima + " where Recno=" + ColocarAspas(recno));
}

std::vector<LinhaSql> TProducaoDb::Processos(const QString& idProduto, const QString& ordem) const
{
    return Linhas("select * from " + tabelas_.processo + " where id_produto=" + ColocarAspas(idProduto) +
                  ordenar(ordem, false));
}

QString TProducaoDb::Inserir(const QString& tabela, const CamposProducao& campos) const
{
    conexao_.execute(campos.insercao(tabela));
    return QString::number(conexao_.lastInsertId());
}

void TProducaoDb::Atualizar(const QString& tabela, const QString& recno, const CamposProducao& campos) const
{
    if (campos.vazio())
        return;
    conexao_.execute("update " + tabela + " set " + campos.atribuicoes() +
                     " where Recno=" + ColocarAspas(recno));
}

LinhaSql TProducaoDb::Produto(const QString& empresa, const QString& codigo) const
{
    return Linha("select * from estoque where Empresa=" + ColocarAspas(empresa) +
                 " and Codigo=" + ColocarAspas(codigo) + " limit 1");
}

std::vector<LinhaSql> TProducaoDb::Linhas(const QString& sql) const
{
    return LinhasSql(conexao_, sql);
}

LinhaSql TProducaoDb::Linha(const QString& sql) const
{
    std::vector<LinhaSql> linhas = LinhasSql(conexao_, sql);
    return linhas.empty() ? LinhaSql{} : linhas.front();
}

QString TProducaoDb::Valor(const QString& sql) const
{
    const ResultSet r = conexao_.query(sql);
    if (r.rows.empty() || r.rows.front().empty() || !r.rows.front().front())
        return {};
    return *r.rows.front().front();
}

void TProducaoDb::Executar(const QString& sql) const
{
    conexao_.execute(sql);
}

QString AspasProducao(const QString& texto)
{
    return ColocarAspas(texto);
}

QDate HojeProducao()
{
    const QDate servidor = QDate::fromString(DataServidorTexto, "dd/MM/yyyy");
    return servidor.isValid() ? servidor : QDate::currentDate();
}

QDateTime AgoraProducao()
{
    return DataHoraServidorValor.isValid() ? DataHoraServidorValor : QDateTime::currentDateTime();
}
