#include "checkout/importacao_farmacia.h"

#include "checkout/consultas_caixa.h"

#include "core/db/trava_codigo_produto.h"
#include "core/files/file_routines.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {
// 1-based positions of the three prices (A, B, C) of each tax rate.
struct ColunasAliquotaFarmacia
{
    int aliquota, a, b, c;
};
constexpr ColunasAliquotaFarmacia AliquotasFarmacia[] = {
    {12, 203, 214, 225},
    {17, 170, 181, 192},
    {18, 137, 148, 159},
    {19, 400, 411, 422},
};

QString CampoFarmacia(const QString& linha, int inicio, int tamanho)
{
    return linha.mid(inicio - 1, tamanho);
}

// Eleven digits: nine whole and two decimals, without separator; blank where the list has no
// price. Anything else is no price.
std::optional<double> PrecoFarmacia(const QString& linha, int inicio)
{
    const QString campo = CampoFarmacia(linha, inicio, 11);
    if (campo.trimmed().isEmpty())
        return 0.0;
    if (campo.size() != 11)
        return std::nullopt;
    for (const QChar c : campo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return campo.toLongLong() / 100.0;
}

bool SoDigitosFarmacia(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// The code of a product the import creates: the next free code, locked until the import's unit
// ends (see TravaCodigosProduto). The unit holds the rows it has written, which a workstation
// saving a code may be waiting for, so a code's lock is never waited for here: a code being saved
// elsewhere is passed over. One saved since the unit began is read under the lock as the server
// has it now (a locking read; the unit's plain reads see the table as it was at its start).
QString CodigoLivreTravado(Connection& rede, const QString& empresa,
                           std::vector<std::unique_ptr<TravaCodigosProduto>>& travas)
{
    for (QString codigo = ProximoCodigoProduto(empresa);;
         codigo = QString::number(codigo.toLongLong() + 1).rightJustified(codigo.size(), '0')) {
        auto trava = std::make_unique<TravaCodigosProduto>(
            rede, std::vector<std::pair<QString, QString>>{{empresa, codigo}}, 0);
        if (trava->obtida() &&
            !ExisteCaixa("select recno from estoque where empresa=" + ColocarAspas(empresa) +
                             " and codigo=" + ColocarAspas(codigo) + " limit 0,1 lock in share mode",
                         &rede)) {
            travas.push_back(std::move(trava));
            return codigo;
        }
    }
}
} // namespace

QString ProximoCodigoProduto(const QString& empresa)
{
    Connection* rede = ConexaoCaixaRede();
    const ResultSet codigos =
        rede->query("select codigo from estoque where empresa=" + ColocarAspas(empresa) +
                    " and codigo>0 order by codigo");
    if (codigos.rows.empty())
        return QStringLiteral("00001");
    const QString ultimo = codigos.rows.back().at(0).value_or(QString()).trimmed();
    const int largura = std::max<int>(5, int(ultimo.size()));
    qint64 candidato = (SoDigitosFarmacia(ultimo) ? ultimo.toLongLong() : 0) + 1;
    const int primeiro = std::max(0, int(codigos.rows.size()) - 101);
    for (int i = int(codigos.rows.size()) - 1; i >= primeiro; --i) {
        const QString codigo = codigos.rows.at(i).at(0).value_or(QString()).trimmed();
        if (!SoDigitosFarmacia(codigo))
            continue;
        const qint64 seguinte = codigo.toLongLong() + 1;
        if (!ExisteCaixa("select recno from estoque where empresa=" + ColocarAspas(empresa) + " and codigo=" +
                             ColocarAspas(QString::number(seguinte).rightJustified(largura, '0')) +
                             " limit 0,1",
                         rede))
            candidato = seguinte;
        break;
    }
    return QString::number(candidato).rightJustified(largura, '0');
}

ListaFarmacia LerListaFarmacia(const QByteArray& bytes, int aliquota)
{
    ListaFarmacia lista;
    ColunasAliquotaFarmacia colunas = AliquotasFarmacia[0];
    for (const auto& c : AliquotasFarmacia)
        if (c.aliquota == aliquota)
            colunas = c;
    // The list is distributed in Windows-1252; a UTF-8 file reads the same for its digits.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        texto = QStringDecoder(QStringDecoder::Latin1)(bytes);
    const QStringList linhas = LinhasDoTexto(texto);
    lista.linhas = int(linhas.size());
    for (int i = 0; i < lista.linhas; ++i) {
        const QString linha = QString(linhas.at(i)).remove('\r');
        const QString barras = CampoFarmacia(linha, 253, 13).trimmed();
        if (barras.isEmpty()) {
            // A blank barcode matches nothing: it would take the price of any product without one.
            if (!linha.trimmed().isEmpty())
                ++lista.ignorados;
            continue;
        }
        const auto recusar = [&](const QString& motivo) {
            lista.erro = QStringLiteral("a linha %1 da lista %2: nada foi importado").arg(i + 1).arg(motivo);
            lista.produtos.clear();
            return lista;
        };
        if (!std::all_of(barras.begin(), barras.end(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            return recusar(QStringLiteral("traz o código de barras \"%1\", que não é só de algarismos")
                               .arg(barras.left(13).simplified()));
        ProdutoListaFarmacia p;
        p.linha = i + 1;
        p.barras = barras;
        const int inicios[] = {colunas.a, colunas.b, colunas.c};
        double* precos[] = {&p.a, &p.b, &p.c};
        for (int k = 0; k < 3; ++k) {
            const std::optional<double> preco = PrecoFarmacia(linha, inicios[k]);
            if (!preco)
                return recusar(QStringLiteral("traz o preço \"%1\", que não é um número de 11 algarismos")
                                   .arg(CampoFarmacia(linha, inicios[k], 11).simplified()));
            *precos[k] = *preco;
        }
        p.codigoLista = CampoFarmacia(linha, 1, 9).trimmed();
        p.detalhada =
            (CampoFarmacia(linha, 47, 44).trimmed() + " " + CampoFarmacia(linha, 270, 129).trimmed() + " " +
             CampoFarmacia(linha, 92, 45).trimmed())
                .trimmed();
        lista.produtos.push_back(std::move(p));
    }
    return lista;
}

ResultadoImportacaoFarmacia ImportarArquivoFarmacia(const QString& arquivo,
                                                    const OpcoesImportacaoFarmacia& opcoes)
{
    ResultadoImportacaoFarmacia r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = f.errorString();
        return r;
    }
    if (f.size() > MaximoBytesListaFarmacia) {
        r.erro = QStringLiteral("o arquivo %1 é grande demais para uma lista de preços (%2 bytes; o maior "
                                "aceito tem %3): nada foi importado")
                     .arg(arquivo)
                     .arg(f.size())
                     .arg(MaximoBytesListaFarmacia);
        return r;
    }
    ListaFarmacia lista;
    {
        // The file is read and its lines counted under the notice; the gauge then walks them.
        const AlertaAberto aviso(QStringLiteral("Analisando arquivo, Aguarde..."));
        lista = LerListaFarmacia(f.read(MaximoBytesListaFarmacia), opcoes.aliquota);
    }
    f.close();
    if (!lista.erro.isEmpty()) {
        r.erro = lista.erro;
        return r;
    }
    r.ignorados = lista.ignorados;
    Connection& rede = *ConexaoCaixaRede();
    const QString empresa = ColocarAspas(opcoes.empresa);
    int linhaAtual = 0; // the line being written, named when the server refuses it
    try {
        std::vector<std::unique_ptr<TravaCodigosProduto>> travas; // let go after the unit ends
        Transaction unidade(rede);
        for (const ProdutoListaFarmacia& p : lista.produtos) {
            linhaAtual = p.linha;
            if (opcoes.progresso)
                opcoes.progresso(p.linha, lista.linhas);
            const double venda = std::max(p.a, p.c);
            const QString condicao =
                " where codigofornecedor=" + ColocarAspas(p.barras) + " and empresa=" + empresa;
            if (ExisteCaixa("select recno from estoque" + condicao + " limit 0,1", &rede)) {
                if (venda > 0)
                    ExecutarCaixa("update estoque set precovenda=" + ValorSql(venda) + condicao, &rede);
                if (p.b > 0 && opcoes.atualizarCusto)
                    ExecutarCaixa("update estoque set precocusto=" + ValorSql(p.b) + condicao, &rede);
                ++r.atualizados;
                continue;
            }
            ExecutarCaixa(
                "insert into estoque (empresa,codigo,codigofornecedor,descricao,detalhada,unidade,"
                "tipoproduto,ativo,estoqueextra1,precocusto,precovenda) values (" +
                    empresa + "," +
                    ListaAspas({CodigoLivreTravado(rede, opcoes.empresa, travas), p.barras,
                                p.detalhada.left(80), p.detalhada, "UND", "Produto", "S", p.codigoLista}) +
                    "," + ValorSql(p.b) + "," + ValorSql(venda) + ")",
                &rede);
            ++r.incluidos;
        }
        unidade.commit();
        r.ok = true;
    } catch (const SqlError& e) {
        r = ResultadoImportacaoFarmacia{};
        r.erro = linhaAtual > 0 ? QStringLiteral("a linha %1 da lista não pôde ser gravada (%2): nada foi "
                                                 "importado")
                                      .arg(linhaAtual)
                                      .arg(QString::fromUtf8(e.what()))
                                : QString::fromUtf8(e.what());
    }
    return r;
}
