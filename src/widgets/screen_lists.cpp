#include "widgets/screen_lists.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QListWidgetItem>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

Connection* ConexaoOuRede(Connection* conexao)
{
    return conexao ? conexao : &QvDbGlobal().Rede;
}

void AdicionarItem(QWidget* controle, const QString& texto)
{
    if (auto* combo = qobject_cast<QComboBox*>(controle))
        combo->addItem(texto);
    else if (auto* lista = qobject_cast<QListWidget*>(controle))
        lista->addItem(texto);
}

void LimparItens(QWidget* controle)
{
    if (auto* combo = qobject_cast<QComboBox*>(controle))
        combo->clear();
    else if (auto* lista = qobject_cast<QListWidget*>(controle))
        lista->clear();
}

QTreeWidgetItem* NovoNo(QTreeWidget* arvore, QTreeWidgetItem* pai, const QString& texto)
{
    auto* no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
    no->setText(0, texto);
    return no;
}

void DefinirImagem(QTreeWidgetItem* no, int imagem)
{
    no->setData(0, PapelImagemArvore, imagem);
}

} // namespace

void CarregarCombo(QComboBox* combo, Connection* conexao, const QString& tabelaDada, const QString& coluna,
                   const QString& condicao, const QString& ordem, bool brancoPrimeiro, bool limpar)
{
    if (!combo)
        return;
    const QString tabela = tabelaDada.toLower();
    QString sql = "select " + coluna + " from " + tabela;
    if (condicao.contains("where", Qt::CaseInsensitive))
        sql += " " + condicao;
    else if (!condicao.isEmpty())
        sql += " where " + condicao;
    sql += " order by " + coluna + " " + ordem;
    sql = sql.toLower();
    Connection* c = ConexaoOuRede(conexao);
    Dataset consulta(c);
    if (!AbrirSql(consulta, c, sql))
        return;
    if (limpar)
        combo->clear();
    if (brancoPrimeiro)
        combo->addItem(" ");
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        QString texto = consulta.field(0).asString();
        if (tabela == "atividad")
            texto = PrimeiraMaiuscula(texto);
        if (combo->findText(texto, Qt::MatchExactly) < 0)
            combo->addItem(texto);
    }
}

void CarregarListaDistinta(QWidget* controle, Connection* conexao, const QString& tabela,
                           const QString& coluna, const QString& condicao, bool limpar)
{
    if (!controle)
        return;
    const bool capitais = condicao == "Primeira Maiuscula";
    QString sql = "select distinct " + coluna + " from " + tabela.toLower();
    if (!condicao.isEmpty() && !capitais)
        sql += " where " + condicao;
    sql += " order by " + coluna;
    sql = sql.toLower();
    Connection* c = ConexaoOuRede(conexao);
    Dataset consulta(c);
    if (!AbrirSql(consulta, c, sql))
        return;
    if (limpar)
        LimparItens(controle);
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        const QString valor = consulta.field(0).asString();
        AdicionarItem(controle, capitais ? PrimeiraMaiuscula(valor) : valor);
    }
}

void CarregarCheckList(QListWidget* lista, Connection* conexao, const QString& tabela, const QString& campo,
                       const QString& condicao, bool marcado)
{
    if (!lista)
        return;
    QString sql = ("select distinct " + campo + " from " + tabela).toLower();
    if (!condicao.isEmpty())
        sql += "  where " + condicao;
    Connection* c = ConexaoOuRede(conexao);
    Dataset consulta(c);
    if (!AbrirSql(consulta, c, sql))
        return;
    int linha = 0;
    for (consulta.first(); !consulta.eof(); consulta.next(), ++linha) {
        const QString valor = consulta.field(0).asString();
        if (lista->findItems(valor, Qt::MatchExactly).isEmpty()) {
            auto* item = new QListWidgetItem(valor, lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        if (QListWidgetItem* item = lista->item(linha))
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }
}

int MontarArvoreConfig(QTreeWidget* arvore, QProgressBar* medidor, QWidget* painel, Connection* conexao,
                       const QString& sql, bool expandir, bool imagensDaTabela, const QString& buscaDada)
{
    if (!arvore)
        return 0;
    const QString busca = MinusculasAcentos(buscaDada);
    arvore->hide();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (painel)
        painel->show();
    arvore->clear();

    Connection* c = ConexaoOuRede(conexao);
    int digitos = 1;
    {
        Dataset maior(c);
        if (AbrirSql(maior, c,
                     "select id_cfblob from " + TabelaDoSql(sql) + " order by id_cfblob desc limit 0,1") &&
            !maior.isEmpty())
            digitos = std::max(1, int(maior.field(0).asString().trimmed().size()));
    }
    int achados = 0;
    Dataset consulta(c);
    if (AbrirSql(consulta, c, sql)) {
        if (medidor) {
            medidor->setMaximum(consulta.recordCount());
            medidor->setValue(0);
        }
        QString pri, sec, ter, qua;
        QTreeWidgetItem* noPri = nullptr;
        QTreeWidgetItem* noSec = nullptr;
        QTreeWidgetItem* noTer = nullptr;
        int linha = 0;
        auto campo = [&](const char* nome) { return TextoCampo(consulta, nome); };
        auto numero = [&](const char* nome) {
            Field* f = consulta.findField(nome);
            return f ? f->asInteger() : 0;
        };
        // The picture of the node that is the setting itself.
        auto marcarAjuste = [&](QTreeWidgetItem* no, const QString& textoNivel) {
            if (imagensDaTabela) {
                DefinirImagem(no, numero("imagem"));
                return;
            }
            const bool ligado = campo("status") == "T";
            // The setting's key matches too: a setting of the catalogue without a text is known
            // by its key alone.
            if (!busca.isEmpty() && (MinusculasAcentos(textoNivel).contains(busca) ||
                                     MinusculasAcentos(campo("nome")).contains(busca))) {
                DefinirImagem(no, ligado ? 4 : 3);
                ++achados;
            } else {
                DefinirImagem(no, ligado ? 2 : 1);
            }
        };
        for (consulta.first(); !consulta.eof(); consulta.next()) {
            const QString p = campo("principal"), s = campo("secundario"), t = campo("terciario"),
                          q = campo("quaternario");
            const QString id = QString("%1").arg(campo("id_cfblob").trimmed(), digitos, QChar('0'));
            // A new upper level starts its lower levels anew, even when their texts repeat.
            if (!noPri || p != pri) {
                noPri = NovoNo(arvore, nullptr, p);
                if (imagensDaTabela)
                    DefinirImagem(noPri, numero("imagempri"));
                pri = p;
                noSec = nullptr;
            }
            if (!noSec || s != sec) {
                noSec = NovoNo(arvore, noPri, s);
                if (imagensDaTabela)
                    DefinirImagem(noSec, numero("imagemsec"));
                sec = s;
                noTer = nullptr;
            }
            // A setting the catalogue gives no text shows its key rather than a bare number, each
            // such setting a node of its own.
            const QString ajuste = t.trimmed().isEmpty() && q.isEmpty() ? campo("nome") : t;
            if (!noTer || ajuste != ter) {
                noTer = NovoNo(arvore, noSec, q.isEmpty() ? "[" + id + "] " + ajuste : t);
                ter = ajuste;
                qua.clear();
                if (q.isEmpty())
                    marcarAjuste(noTer, ajuste);
                else if (imagensDaTabela)
                    DefinirImagem(noTer, numero("imagemter"));
            }
            if (!q.isEmpty() && q != qua) {
                marcarAjuste(NovoNo(arvore, noTer, "[" + id + "] " + q), q);
                qua = q;
            }
            if (medidor) {
                medidor->setValue(std::min(medidor->value() + 1, medidor->maximum()));
                if (++linha % 50 == 0) {
                    medidor->repaint();
                    QCoreApplication::processEvents();
                }
            }
        }
    }
    if (painel)
        painel->hide();
    if (expandir && arvore->topLevelItemCount() > 0) {
        arvore->expandAll();
        arvore->setCurrentItem(arvore->topLevelItem(0));
    }
    arvore->show();
    QApplication::restoreOverrideCursor();
    return achados;
}
