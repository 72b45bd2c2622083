#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>

class ModeloGradeEditavel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// " Pesquisa de satisfação ": the questionnaire numbers, the documents of the number chosen and
// their questions; a questionnaire generated from a model over the documents of a period, and
// each question answered, in its box or in the question's row.
class TFrmQvPesquisa : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmQvPesquisa(QWidget* parent = nullptr);
    ~TFrmQvPesquisa() override;

    // FormShow: the three lists, each following the row chosen in the one before.
    void FormShow();
    void BtIncluirClick();
    void BtGerarPesquisaClick();
    void BtPesquisaConcluirClick();
    void ScrollGrupo();
    void ScrollPesquisa();
    void ScrolPergunta();

    Dataset PesquisaGrupo, Pesquisa, Perguntas;
    QTableView *DbgPesquisaGrupo, *DbgPesquisa, *DbgPerguntas;
    QLabel *LbCliente, *LbDocumento, *LbResposta;
    QPlainTextEdit *DbPergunta, *DbObs;
    QLineEdit* EdResposta;
    QPushButton *BtIncluir, *BtPesquisaConcluir, *BtGrafico, *BtSaida, *BtGerarPesquisa, *BtSaidaPesquisa;
    QPushButton* LbModeloPesquisa;
    QFrame* PnPesquisaIncluir;
    QComboBox* EdModeloPesquisa;
    QLineEdit *EdDataInicio, *EdDataFim;
    QCheckBox *CkVenda, *CkPedido, *CkOs;

private:
    // Whether the selected document's questionnaire was concluded.
    bool concluida();
    std::vector<ModeloGradeEditavel*> modelos_;
};
