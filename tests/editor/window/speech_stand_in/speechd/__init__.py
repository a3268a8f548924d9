# Stands in for the speech server's Python module, so that the screen reader
# runs on a machine with no sound: it then speaks to nothing, and writes every
# utterance to its debug file, which the check reads.
raise ImportError("no speech server here: the screen reader only writes down what it would say")
